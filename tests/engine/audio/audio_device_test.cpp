// The output missing: the game runs silent, with one line in the log and the same timing.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/audio/audio_test_scene.h"

namespace eng::test {
namespace {

TEST(AudioDeviceTest, AMissingDeviceLeavesTheGameSilentWithOneLogLine) {
  Log::SetEcho(false);
  SceneManager::Register({121, "SilentAudio", [](Scene&) {}, {}});
  SceneManager::LoadScene(121);
  Engine::Step(0);
  Log::ClearHistory();
  AudioDeviceOptions o;
  o.headless = true;
  o.deviceName = "No Such Output";
  EXPECT_FALSE(AudioDevice::Open(o));
  EXPECT_FALSE(AudioDevice::IsOpen());
  ASSERT_EQ(Log::History().size(), 1u);
  EXPECT_EQ(Log::History()[0], "No audio device could be opened (No Such Output); the game runs silent");

  // Everything else goes on as if heard: sources keep time, nothing more is logged.
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = AudioSceneTest::Clip("beep", 0.3f);
  s->Play();
  s->PlayOneShot(AudioSceneTest::Clip("shot", 0.1f));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->voice(), 0u);
  EXPECT_EQ(s->clip->Buffer(), 0u);
  for (int i = 0; i < 12; ++i) Engine::Step(1.0f / 60);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 8; ++i) Engine::Step(1.0f / 60);
  EXPECT_FALSE(s->isPlaying());
  AudioDevice::SetMuted(true);
  AudioDevice::SetMuted(false);
  AudioDevice::Close();
  EXPECT_EQ(Log::History().size(), 1u);
  Engine::Shutdown();
  Log::SetEcho(true);
}

TEST(AudioDeviceTest, TheOutputLimiterIsOnSoOverlappingSoundsDoNotClip) {
  AudioDeviceOptions o;
  o.headless = true;
  ASSERT_TRUE(AudioDevice::Open(o));
  EXPECT_TRUE(AudioDevice::OutputLimited());
  AudioDevice::Close();
}

TEST(AudioDeviceTest, ReopeningGivesFreshVoicesAndClipsUploadAgain) {
  AudioDeviceOptions o;
  o.headless = true;
  ASSERT_TRUE(AudioDevice::Open(o));
  auto clip = AudioSceneTest::Clip("c", 0.1f);
  unsigned first = clip->Buffer();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(clip->Buffer(), first);  // uploaded once
  uint64_t gen = AudioDevice::Generation();
  ASSERT_TRUE(AudioDevice::Open(o));
  EXPECT_NE(AudioDevice::Generation(), gen);
  EXPECT_NE(clip->Buffer(), 0u);
  // More voices asked for than the pool holds: the extra ones are refused, not crashed on.
  std::vector<unsigned> voices;
  for (int i = 0; i < AudioDevice::kMaxVoices + 4; ++i) voices.push_back(AudioDevice::AcquireVoice());
  EXPECT_EQ(std::count(voices.begin(), voices.end(), 0u), 4);
  for (unsigned v : voices) AudioDevice::ReleaseVoice(v, false);
  EXPECT_NE(AudioDevice::AcquireVoice(), 0u);
  AudioDevice::Close();
  EXPECT_EQ(clip->Buffer(), 0u);
}

}  // namespace
}  // namespace eng::test
