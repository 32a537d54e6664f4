#pragma once
// Shared by the tween tests: a scene built from a lambda with the real asset folder, a seeded random
// source and 60 frames per second, with the input step installed for tests that tap.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/assets.h"
#include "engine/platform/input.h"

namespace Pelkin::test {

class TweenScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1 / 60.f;
  void SetUp() override {
    eng::Assets::SetRoot(PELKIN_SOURCE_ASSETS);
    eng::Random::Seed(42);
    eng::Engine::SetInputStep([] { eng::Input::Update(); });
  }
  void TearDown() override {
    eng::Engine::Shutdown();
    eng::Input::Reset();
    eng::Engine::SetInputStep(nullptr);
    eng::Assets::SetRoot("assets");
  }
  // Builds the scene; it is live (awake, enabled) when this returns, before its first frame.
  static void Boot(std::function<void(eng::Scene&)> build) {
    eng::SceneManager::Register({9201, "TweenTest", std::move(build), {}});
    eng::SceneManager::LoadScene(9201);
    eng::Engine::Step(kDt);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Step(kDt);
  }
  static int Frames(float seconds) { return static_cast<int>(seconds / kDt + 0.5f); }
};

}  // namespace Pelkin::test
