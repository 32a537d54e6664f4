// The privacy consent in the menu: a parent who ticked it is not asked again, in this launch or the
// next, until the saved data is erased.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/toggle.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

eng::Toggle& Consent() { return *World::instance->m_ToggleAbout.Get(); }

void PlayWithoutTicking(test::GameHarness& game) {
  ASSERT_TRUE(Consent().gameObject().activeInHierarchy());
  EXPECT_TRUE(Consent().isOn()) << "asked again";
  game.Tap("PlayButton");
  EXPECT_TRUE(World::gameStarted) << "play refused for want of consent";
  EXPECT_EQ(game.Find("PartnerDialog"), nullptr);
}

TEST(PrivacyConsentTest, ATickedConsentIsRememberedAcrossMenuVisitsAndLaunchesUntilTheDataIsErased) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  EXPECT_FALSE(Consent().isOn());
  game.Tap("ToggleAbout");
  EXPECT_EQ(eng::Preferences::GetInt("PrivacyConsent", 0), 1);
  game.EnterRoom();
  game.DismissInterstitial();

  // Back in the menu of a fresh room scene, and then after a relaunch: still ticked, and silently.
  World::instance->Back();
  game.DismissInterstitial();
  ASSERT_TRUE(game.RunUntil([] { return World::instance && !World::inGame && World::instance->fade <= 0; }, 5));
  PlayWithoutTicking(game);
  game.Relaunch();
  game.RunToMenu();
  SoundController::ClearHistory();
  game.Frames(2);
  EXPECT_EQ(test::Played(Sounds::ButtonClick), 0u) << "restoring the tick made a click";
  PlayWithoutTicking(game);

  // Unticking withdraws it; erasing the data forgets it.
  game.Relaunch();
  game.RunToMenu();
  game.Tap("ToggleAbout");
  EXPECT_FALSE(Consent().isOn());
  game.Relaunch();
  game.RunToMenu();
  EXPECT_FALSE(Consent().isOn());
  game.Tap("ToggleAbout");
  World::instance->ClearData();
  EXPECT_FALSE(Consent().isOn());
  game.Relaunch();
  game.RunToMenu();
  EXPECT_FALSE(Consent().isOn());
}

// The menu fades in from black over half a second; the tick and play are shown (and pressable)
// from its first frame, so a parent quick off the mark is not ignored.
TEST(PrivacyConsentTest, TheTickAndPlayWorkAsSoonAsTheMenuShows) {
  test::GameHarness game;
  game.Launch();
  ASSERT_TRUE(game.RunUntil([&game] {
    eng::GameObject* play = game.Find("PlayButton");
    return World::instance && play && play->activeInHierarchy();
  }, 20));
  ASSERT_GT(World::instance->fade, 0.5f) << "the menu is still fading in";
  game.Tap("ToggleAbout");
  EXPECT_TRUE(Consent().isOn());
  game.Tap("PlayButton");
  EXPECT_TRUE(World::gameStarted);
  EXPECT_EQ(game.Find("PartnerDialog"), nullptr);
  EXPECT_TRUE(game.RunUntil([] { return World::inGame; }, 3)) << "play pressed, the room never came";
}

}  // namespace
}  // namespace Pelkin
