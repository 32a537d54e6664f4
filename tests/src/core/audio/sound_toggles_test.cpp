// The real game: it finds the generated recordings, and the menu toggles silence their groups.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "src/core/audio/intro_sound_controller.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

TEST(SoundTogglesTest, TheGameFindsItsRecordingsAndTheTogglesMuteTheirGroups) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  SoundController* sfx = SoundController::instance;
  ASSERT_NE(sfx, nullptr);
  ASSERT_EQ(sfx->sounds.size(), static_cast<size_t>(kSoundsCount));
  for (const Sound& s : sfx->sounds) EXPECT_FALSE(s.clips.empty()) << s.name << " has no recordings";

  // The room's music object, or one brought in now where the scene has none.
  if (!MusicController::instance) eng::GameObject::Create("MusicController")->AddComponent<MusicController>();
  game.Seconds(1);
  MusicController* music = MusicController::instance;
  ASSERT_NE(music, nullptr);
  eng::AudioSource* musicSrc = music->sourceMusic.Get();
  ASSERT_TRUE(musicSrc && musicSrc->isPlaying());
  EXPECT_NEAR(musicSrc->outputGain(), MusicController::kFullVolume, 1e-5f);

  ASSERT_TRUE(World::instance->toggleMusic->isOn());
  game.Tap("ToggleMusic");
  game.Frames(1);
  EXPECT_EQ(musicSrc->outputGain(), 0.0f);
  EXPECT_TRUE(musicSrc->isPlaying());  // silenced, not stopped
  eng::AudioSource* shared = sfx->source.Get();
  EXPECT_EQ(shared->outputGain(), 1.0f);

  game.Tap("ToggleSFX");
  game.Frames(1);
  EXPECT_EQ(shared->outputGain(), 0.0f);
  EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioMixer::Group::SFX), 0.0f);

  game.Tap("ToggleMusic");
  game.Tap("ToggleSFX");
  game.Frames(1);
  EXPECT_NEAR(musicSrc->outputGain(), MusicController::kFullVolume, 1e-5f);
  EXPECT_EQ(shared->outputGain(), 1.0f);
}

// Sound switched off in one launch stays off from the first frame of the next: the intro jingle,
// which plays before the menu has read its toggles, is not heard.
TEST(SoundTogglesTest, SettingsSwitchedOffHoldFromTheFirstFrameOfTheNextLaunchTheIntroJingleToo) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  game.Tap("ToggleMusic");
  game.Tap("ToggleSFX");
  game.Relaunch();
  game.Frames(1);
  EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioMixer::Group::Music), 0.0f);
  EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioMixer::Group::SFX), 0.0f);
  eng::GameObject* intro = game.Find("IntroSound");
  ASSERT_NE(intro, nullptr);
  auto* jingle = intro->GetComponent<IntroSoundController>();
  ASSERT_TRUE(game.RunUntil([&] { return jingle->audioPlayer && jingle->audioPlayer->isPlaying(); }, 5))
      << "the intro did not start its jingle";
  EXPECT_EQ(jingle->audioPlayer->outputGain(), 0.0f);

  // Switched on again, the next launch's jingle is heard.
  game.RunToMenu();
  game.Tap("ToggleMusic");
  game.Relaunch();
  game.Frames(1);
  jingle = game.Find("IntroSound")->GetComponent<IntroSoundController>();
  ASSERT_TRUE(game.RunUntil([&] { return jingle->audioPlayer && jingle->audioPlayer->isPlaying(); }, 5));
  EXPECT_GT(jingle->audioPlayer->outputGain(), 0.5f);
  EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioMixer::Group::SFX), 0.0f);
}

}  // namespace
}  // namespace Pelkin
