#pragma once
// A bare scene with a main camera at x = 0 (half view width kHalfWidth) and OpenAL's null output
// open, for tests that play sounds through the real engine audio with a set frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"

namespace eng::test {

class AudioSceneTest : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kOrthoSize = 5;
  static constexpr float kHalfWidth = kOrthoSize * 16.0f / 9.0f;

  // A mono 44.1 kHz sine of `seconds`, named `name`.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds, float hz = 440) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(6.2831853 * hz * i / 44100.0));
    return std::make_shared<AudioClip>(name, 44100, 1, std::move(s));
  }

 protected:
  void SetUp() override {
    AudioMixer::ResetForTests();
    AudioDeviceOptions o;
    o.headless = true;
    ASSERT_TRUE(AudioDevice::Open(o)) << "OpenAL's null output should always open";
    SceneManager::Register({120, "AudioTest", [](Scene&) {
      GameObject* cam = GameObject::Create("Camera");
      cam->tag = "MainCamera";
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>()->orthographicSize = kOrthoSize;
    }, {}});
    SceneManager::LoadScene(120);
    Engine::Step(0);
  }
  void TearDown() override {
    Engine::Shutdown();
    AudioDevice::Close();
    AudioDevice::SetMuted(false);
    AudioMixer::ResetForTests();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(kDt);
  }
  static void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kDt - 1e-6))); }
};

}  // namespace eng::test
