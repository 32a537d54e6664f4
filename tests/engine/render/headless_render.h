#pragma once
// Shared by the render tests: a headless backend over tests/fixtures, a scene built from a
// lambda, and pixel reads of the rendered frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend.h"
#include "engine/platform/input.h"

namespace eng::test {

inline std::string FixturesRoot() {
  return (std::filesystem::path(PELKIN_SOURCE_ASSETS).parent_path() / "tests" / "fixtures").string();
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool Near(Rgba o, int tol = 8) const {
    return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol && std::abs(a - o.a) <= tol;
  }
};
inline std::ostream& operator<<(std::ostream& os, Rgba c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline ::testing::AssertionResult IsNear(Rgba got, Rgba want, int tol = 8) {
  if (got.Near(want, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

class HeadlessRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(FixturesRoot());
    ASSERT_TRUE(Backend::Init({.headless = true}));
  }
  void TearDown() override {
    Engine::Shutdown();
    Backend::Shutdown();
    Input::Reset();
    Assets::SetRoot("assets");
  }
  // Builds the scene and lets it become active (at the end of the step).
  static void Boot(std::function<void(Scene&)> build) {
    SceneManager::Register({910, "RenderTest", std::move(build), {}});
    SceneManager::LoadScene(910);
    Engine::Step(1 / 60.f);
  }
  void Render() {
    int w = 0, h = 0;
    ASSERT_TRUE(Backend::ReadPixels(pixels_, w, h));
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
  }
  Rgba At(float x, float y) const {
    size_t i = (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  std::vector<uint8_t> pixels_;
};

}  // namespace eng::test
