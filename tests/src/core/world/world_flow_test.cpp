// The start-up and scene flow, played through the real game headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/anim/keyframe_animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/scenes/loader.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/partner/my_ads_manager.h"
#include "src/services/analytics/google_analytics.h"
#include "engine/platform/input.h"
#include "src/app/game_driver.h"
#include "src/core/world/scenes.h"
#include "src/partner/partner_sdk_bridge.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Counts over everything recorded so far, so a test that passes a page more than once has to
// compare with an earlier count, as the mini game test does with startViews.
size_t PageViews(const std::string& page) {
  const auto& r = GoogleAnalytics::Recorded();
  return std::count_if(r.begin(), r.end(), [&](const AnalyticsRecord& a) { return a.type == "screenview" && a.page == page; });
}

using test::Played;

// Gives an empty name when no scene is active, so RunUntil conditions can poll it during a scene
// change.
std::string SceneName() { return eng::SceneManager::Active() ? eng::SceneManager::Active()->name() : ""; }

// Plays start-up, menu, room and mini game changes through the harness and checks scene, world
// flags, store and files along the way. The harness is made but not launched here, because several
// tests must first set ads, the clock or a settings file that the launch then picks up. The sound
// history is static and outlives a test, so it is cleared before each one to keep the counts
// exact.
class WorldFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { SoundController::ClearHistory(); }
  GameHarness game;
};

TEST_F(WorldFlowTest, LoaderShowsTheBarOnlyAfterTheIntroLeavesItsFirstState) {
  game.Launch();
  game.Frames(2);
  auto* loader = game.Find("Loader")->GetComponent<Loader>();
  ASSERT_NE(loader, nullptr);
  eng::GameObject* holder = loader->progressBarHolder.Get();
  // The owl's first state lasts 2.5 s; the bar stays hidden all that time.
  while (loader->animator->IsInState("owl_full_4")) {
    EXPECT_FALSE(holder->activeSelf());
    game.Frames(1);
  }
  // The loop ends in the frame in which the intro changes state; one more frame lets the loader
  // react to it.
  game.Frames(1);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(SceneName(), "PelkinIntro");
  // Loading completes at once here; the room appears within about a second of it.
  EXPECT_TRUE(game.RunUntil([] { return SceneName() == "Game"; }, 1.5));
}

TEST_F(WorldFlowTest, FirstLaunchMenuPlayWithoutConsentThenWithConsentFadesIntoTheRoomWithACatEgg) {
  game.Launch();
  game.RunToMenu();
  // The reference stays good for the whole test, since menu and room belong to the same Game scene
  // and the fade between them loads nothing new.
  World& world = *World::instance;
  EXPECT_TRUE(world.uiMenu->activeInHierarchy());
  EXPECT_FALSE(world.uiGame->activeInHierarchy());
  EXPECT_FALSE(game.Find("PanelAd")->activeInHierarchy()) << "no panel advertisement on the first run";
  EXPECT_EQ(PageViews("Start"), 1u);
  EXPECT_TRUE(world.m_ToggleAbout->gameObject().activeInHierarchy());

  game.Tap("PlayButton");
  // Without the tick the press starts nothing; it opens a dialog asking the player to confirm the
  // privacy policy first.
  EXPECT_FALSE(World::gameStarted);
  eng::GameObject* dialog = game.Find("PartnerDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeInHierarchy());
  auto* message = game.Find("PartnerDialog/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<eng::Text>()->text, "请先确认勾选隐私政策");
  game.Tap("PartnerDialog");
  game.Frames(2);
  EXPECT_EQ(game.Find("PartnerDialog"), nullptr) << "a tap anywhere closes the dialog";

  game.Tap("ToggleAbout");
  EXPECT_TRUE(world.m_ToggleAbout->isOn());
  game.Tap("PlayButton");
  EXPECT_TRUE(World::gameStarted);
  EXPECT_EQ(Played(Sounds::ButtonClick), 2u);  // the tick box and play; the refused press was silent
  // Half a second to black, then the room, then half a second back in.
  game.Seconds(0.25);
  // A quarter of a second is half of the half-second fade, hence 0.5; the tolerance allows for
  // whole frames.
  EXPECT_NEAR(world.fade, 0.5f, 0.05f);
  EXPECT_FALSE(World::inGame);
  // Makes 0.55 s in total, just past black, where menu and room change places.
  game.Seconds(0.3);
  EXPECT_TRUE(World::inGame);
  EXPECT_FALSE(world.uiMenu->activeInHierarchy());
  EXPECT_TRUE(world.uiGame->activeInHierarchy());
  ASSERT_EQ(world.babyAnimals.size(), 1u);
  AnimalBabyBehaviour* egg = world.babyAnimals[0].Get();
  EXPECT_EQ(egg->data.type, AnimalTypes::cat);
  EXPECT_EQ(egg->data.lifeType, AnimalLifeTypes::Egg);
  EXPECT_EQ(egg->data.id, 0);
  // The first egg stands at the camera's x and a depth of 2.5, with its height derived from that
  // depth.
  eng::Vec3 p = egg->transform().position();
  EXPECT_FLOAT_EQ(p.x, world.gameCamera->transform().position().x);
  EXPECT_FLOAT_EQ(p.z, 2.5f);
  EXPECT_FLOAT_EQ(p.y, world.GetYFromZ(2.5f));
  // catNumber holds the id given to the cat egg, while AnimalId holds the next one to hand out:
  // egg 0, next 1.
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 0);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 1);
  EXPECT_EQ(SavedData::GetInt("cat", -1), 0);
  EXPECT_TRUE(World::tutorialMode);
  game.Seconds(0.55);
  EXPECT_LE(world.fade, 0);
  EXPECT_EQ(PageViews("Room"), 1u);
}

TEST_F(WorldFlowTest, LastTimeIsStampedEverySecondInTheRoomOnly) {
  game.Launch();
  game.RunToMenu();
  game.Seconds(3);
  // Three seconds in the menu would have left a stamp if it were written there too.
  EXPECT_FALSE(SavedData::HasKey("LastTime"));
  game.EnterRoom();
  std::string first = *SavedData::GetString("LastTime", std::nullopt);
  // Slightly more than one interval, so at least one new stamp falls between the two readings.
  game.Seconds(1.05);
  std::string second = *SavedData::GetString("LastTime", std::nullopt);
  EXPECT_NE(first, second);
  // Position 0 means the text starts this way; the seconds are left open because they depend on
  // how long the steps before took.
  EXPECT_EQ(second.find("12/23/2026 9:00:"), 0u) << second;  // en-US general format, local (UTC here)
}

TEST_F(WorldFlowTest, BackFadesToTheMenuAndTheRoomComesBackFromTheStore) {
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  game.Seconds(1.2);
  // The interstitial asked for by play is up two seconds after the press: close it first.
  game.DismissInterstitial();
  game.Tap("BackButton");
  EXPECT_TRUE(World::instance->goBack);
  // Leaving has its own sound, separate from the ordinary button click.
  EXPECT_EQ(Played(Sounds::ButtonExit), 1u);
  game.RunToMenu();
  EXPECT_FALSE(World::inGame);
  EXPECT_TRUE(World::instance->uiMenu->activeInHierarchy());
  EXPECT_TRUE(World::instance->babyAnimals.empty()) << "the menu shows no room contents";
  // Leaving the room wrote the store to disk.
  EXPECT_NE(game.ReadDataFile("saved_data.json").find("\"k\":\"catNumber\""), std::string::npos);

  game.DismissInterstitial();  // the one asked for on leaving the room
  game.EnterRoom();
  ASSERT_EQ(World::instance->babyAnimals.size(), 1u) << "the same egg, not a second one";
  EXPECT_EQ(World::instance->babyAnimals[0]->data.id, 0);
  // Still 1: the egg was restored under its old id and no new one was handed out.
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 1);
}

TEST_F(WorldFlowTest, RelaunchKeepsTheStoreAndShowsThePanelAdAfterTheFirstRun) {
  game.UsePlaceholderAds();  // the panel needs a source to show
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  // Copied by value, because the egg and its World are gone after the relaunch.
  eng::Vec3 eggAt = World::instance->babyAnimals[0]->transform().position();
  game.Seconds(2);
  game.Relaunch();
  game.RunToMenu();
  EXPECT_FALSE(SavedData::first_run);
  // The first launch was session 1, so the relaunch is session 2 and no longer counts as the first
  // run.
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_TRUE(game.Find("PanelAd")->activeInHierarchy());
  // Nothing in this test sets the key, so it must have been written in the course of running and
  // relaunching.
  EXPECT_TRUE(SavedData::HasKey("appExitTime"));
  game.EnterRoom();
  ASSERT_EQ(World::instance->babyAnimals.size(), 1u);
  auto* egg = World::instance->babyAnimals[0].Get();
  EXPECT_EQ(egg->data.id, 0);
  // The position has been through the store and back, so it is compared with a small tolerance.
  EXPECT_NEAR(egg->transform().position().x, eggAt.x, 0.01);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 1);
}

TEST_F(WorldFlowTest, LaunchingAMiniGameSetsItsFlagsAndComingBackSkipsTheMenu) {
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  EXPECT_TRUE(World::tutorialMode);
  World::instance->PlayJumperV2();
  EXPECT_EQ(World::instance->playScene, 2);
  EXPECT_EQ(SavedData::GetInt("Jumper_isPlayed", 0), 1);
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Jumper"; }, 1));
  // The stored key runs opposite to the flag: 1 in the store goes with World::tutorialMode being
  // false.
  EXPECT_EQ(SavedData::GetInt("tutorialMode", 0), 1);
  EXPECT_FALSE(World::tutorialMode);
  // World exists only with the Game scene, so code running in a mini game must expect a null
  // instance.
  EXPECT_EQ(World::instance, nullptr);
  // Baseline for the return trip: a visit to the menu would raise the count.
  size_t startViews = PageViews("Start");

  game.Frames(2);
  game.Tap("BackButton");
  // An active scene and a set instance aren't enough: the flags checked next need a World that has
  // started.
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Game" && World::instance && World::instance->started(); }, 1));
  EXPECT_TRUE(World::inGame);
  EXPECT_FALSE(World::instance->uiMenu->activeInHierarchy());
  EXPECT_TRUE(World::instance->uiGame->activeInHierarchy());
  EXPECT_EQ(PageViews("Start"), startViews) << "straight into the room, no menu";
  EXPECT_EQ(World::instance->babyAnimals.size(), 1u);

  // The first-play flag stays off for good, also at the next play press of a later launch.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  EXPECT_FALSE(World::tutorialMode);
}

TEST_F(WorldFlowTest, SoundTogglesFollowThePreferencesSilentlyAndAClickIsHeard) {
  game.Launch();
  game.RunToMenu();
  // Set while the game runs and saved, then read back by the relaunch, because the point is how
  // the toggles are restored at start-up.
  eng::Preferences::SetInt("Music", 0);
  eng::Preferences::Save(false);
  game.Relaunch();
  // Cleared before the menu comes up, so a click caused by restoring a toggle would be counted.
  SoundController::ClearHistory();
  game.RunToMenu();
  World& world = *World::instance;
  EXPECT_FALSE(world.toggleMusic->isOn());
  EXPECT_TRUE(world.toggleSFX->isOn());
  // -80 is the muted level and 0 the full one. Each fallback differs from the expected value, so a
  // missing mixer parameter fails the check instead of passing by chance.
  EXPECT_EQ(eng::AudioMixer::GetFloat("MusicVolume").value_or(0), -80.0f);
  EXPECT_EQ(Played(Sounds::ButtonClick), 0u);

  game.Tap("ToggleMusic");
  EXPECT_TRUE(world.toggleMusic->isOn());
  EXPECT_EQ(Played(Sounds::ButtonClick), 1u);
  EXPECT_EQ(eng::AudioMixer::GetFloat("MusicVolume").value_or(-1), 0.0f);
  EXPECT_EQ(eng::Preferences::GetInt("Music", -1), 1);
  game.Tap("ToggleSFX");
  EXPECT_EQ(eng::AudioMixer::GetFloat("SFXVolume").value_or(0), -80.0f);
  EXPECT_EQ(eng::Preferences::GetInt("SFX", -1), 0);
}

TEST_F(WorldFlowTest, ConsentBoxIsHiddenWhenThePartnerSwitchIsOffAndPlayNeedsNoTick) {
  {
    // The inner block closes the stream, so the settings are written out before the launch reads
    // them.
    std::ofstream f(game.dataDir() + "/partner_settings.json");
    f << R"({"switches": {"400": "0"}})";
  }
  game.Launch();
  game.RunToMenu();
  EXPECT_FALSE(World::instance->m_ToggleAbout->gameObject().activeSelf());
  game.Tap("PlayButton");
  EXPECT_TRUE(World::gameStarted);
}

TEST_F(WorldFlowTest, TwoAnimalsUnlockTheMatchingMachineOnce) {
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  World& world = *World::instance;
  // The adults are put together by hand and added to world.animals directly, without a purchase,
  // so nothing but the number of animals can cause the unlock.
  for (AnimalTypes t : {AnimalTypes::cat, AnimalTypes::puppy}) {
    eng::GameObject* o = eng::GameObject::Create("Adult", world.gameParent.Get());
    auto* a = o->AddComponent<AnimalBehaviour>();
    a->data.Init(t, AnimalLifeTypes::Adult);
    world.animals.emplace_back(a);
  }
  EXPECT_FALSE(world.matchingMachineUnlocked);
  // The unlock comes from the world's own update, not from adding an animal, so it shows one frame
  // later.
  game.Frames(1);
  EXPECT_TRUE(world.matchingMachineUnlocked);
  EXPECT_EQ(SavedData::GetInt("MatchingMachineUnlocked", 0), 1);
}

TEST_F(WorldFlowTest, QuitStoresTheExitTimeAndWritesTheStoreDurably) {
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  game.Frames(3);
  // Read right before quitting with no frames in between, so it must equal the stamp that Quit
  // writes.
  const int64_t now = World::GetTime();
  game.Quit();
  std::string file = game.ReadDataFile("saved_data.json");
  // Pins the layout on disk as well: the number is stored as quoted text under its key, with a
  // line break and three tabs between.
  EXPECT_NE(file.find("\"k\":\"appExitTime\",\n\t\t\t\"v\":\"" + std::to_string(now) + "\""), std::string::npos) << file;
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

// Holds the button long enough for the squash to show, then checks that it returns to full size
// and that the release still counts as a click.
TEST(MenuButtonsTest, APressedButtonSquashesAndSpringsBackWhenReleased) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  eng::GameObject* about = game.Find("AboutButton");
  ASSERT_NE(about, nullptr);
  GameDriver::Down(0, *GameDriver::ScreenPointOf(*about));
  game.Seconds(0.4);
  EXPECT_LT(about->transform().localScale().x, 0.93f);
  GameDriver::Up(0);
  game.Seconds(0.8);
  EXPECT_NEAR(about->transform().localScale().x, 1, 0.01f);
  // The last partner call proves that the click arrived although the button had shrunk under the
  // finger.
  EXPECT_EQ(PartnerSdkBridge::Calls().back().command, "911") << "the press still clicks";
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

TEST(BackKeyTest, EscapeClosesTheGamesListThenLeavesTheRoomAndLeavesAMiniGame) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  game.DismissInterstitial();
  World::instance->GamesOpen();
  // A queued key is handled in the next frame, so each press needs a Frames call before its effect
  // can be checked.
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(1);
  EXPECT_FALSE(World::instance->uiGamesList->activeInHierarchy());
  // One press closes one thing: the list goes, the room stays until the second press.
  EXPECT_FALSE(World::instance->goBack);
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(1);
  EXPECT_TRUE(World::instance->goBack);

  // Loads the mini game directly, without the room's launch path, so this part tests nothing but
  // its back key.
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Jumper));
  game.Frames(2);
  eng::Input::QueueKey(eng::Key::Back);
  EXPECT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 2));
}

TEST(BackKeyTest, EscapeClosesTheTopmostOpenPanelFirstAndLeavesTheRoomOnlyWithNoneOpen) {
  test::GameHarness game;
  // Must be set before the launch; the spawn panel case below needs the developer button.
  game.options.devTools = true;
  game.LaunchIntoRoom();
  World* world = World::instance;
  // Checks for null as well as for visibility, because a closed panel may be either hidden or gone
  // altogether.
  const auto open = [&](const char* name) {
    eng::GameObject* o = game.Find(name);
    return o && o->activeInHierarchy();
  };
  // Pairs the object to look for with the action that opens it, since the panels are opened in
  // different ways.
  struct Case {
    const char* panel;  // the object that shows while the panel is open
    std::function<void()> openIt;
  };
  const Case cases[] = {
      {"Panel88Coins", [&] { world->Open88Cions(); }},
      {"PopupPrivacyPolicy", [&] { world->PrivacyPolicy(); }},
      {"DevSpawnPanel", [&] { game.Tap("DevSpawnButton"); }},
      {"uiGamesList", [&] { world->GamesOpen(); }},
  };
  for (const Case& c : cases) {
    c.openIt();
    game.Frames(2);
    ASSERT_TRUE(open(c.panel)) << c.panel;
    eng::Input::QueueKey(eng::Key::Back);
    game.Frames(2);
    EXPECT_FALSE(open(c.panel)) << c.panel;
    EXPECT_FALSE(world->goBack) << c.panel << ": the room stays";
    // A flag left set would claim that a popup is still up after the panel has gone.
    EXPECT_FALSE(world->popupActive) << c.panel;
  }
  // Two at once: the one opened last (on top) closes first.
  world->GamesOpen();
  game.Frames(1);
  // Opened over the games list, so the order of closing must be the reverse of the order of
  // opening.
  world->Open88Cions();
  game.Frames(1);
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(2);
  EXPECT_FALSE(open("Panel88Coins"));
  EXPECT_TRUE(open("uiGamesList"));
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(2);
  EXPECT_FALSE(open("uiGamesList"));
  EXPECT_FALSE(world->goBack);
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(1);
  EXPECT_TRUE(world->goBack) << "with nothing open, the back key leaves the room";
}

TEST_F(WorldFlowTest, ExitTimesPast2038StayPositiveAndStillBringTheAbsenceGift) {
  // Lies after 19 January 2038, when the seconds since 1970 pass 2147483647, the largest value a
  // signed 32-bit number can hold.
  game.options.nowUtcMicros = eng::WallClock::ParseIso8601("2038-03-01T12:00:00Z");
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  const int64_t exitTime = World::GetTime();
  EXPECT_GT(exitTime, int64_t{std::numeric_limits<int32_t>::max()});
  game.Quit();
  EXPECT_NE(game.ReadDataFile("saved_data.json").find("\"k\":\"appExitTime\",\n\t\t\t\"v\":\"" +
                                                      std::to_string(exitTime) + "\""),
            std::string::npos);

  *game.options.nowUtcMicros += int64_t{61} * 60 * 1000000;
  // The second launch starts with the clock moved on by 61 * 60 * 1000000 = 3660000000
  // microseconds. That is itself too large for 32 bits, hence the int64_t factor, and one minute
  // more than the hour the gift needs.
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  World* world = World::instance;
  ASSERT_NE(world, nullptr);
  // Counts only coin gifts, so a gift of another kind would not disturb the result.
  const auto coinGifts = std::count_if(world->listGifts.list.begin(), world->listGifts.list.end(),
                                       [](const GiftData& g) { return g.type == static_cast<int>(GiftboxType::Coins); });
  EXPECT_EQ(coinGifts, 1) << "61 minutes away";
  EXPECT_EQ(SavedData::GetInt64("appExitTime", 0), World::GetTime());
}

TEST_F(WorldFlowTest, AnimalIdsStopAtTheIntLimit) {
  game.Launch();
  game.RunToMenu();
  // Set in the menu, before the room makes its first egg and takes an id for it.
  SavedData::SetInt("AnimalId", std::numeric_limits<int>::max());
  game.EnterRoom();
  World* world = World::instance;
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->babyAnimals.size(), 1u) << "the first cat egg of an empty room";
  // The egg gets the largest id itself; the counter then stays there, both in the World and in the
  // store, where adding one would overflow.
  EXPECT_EQ(SavedData::GetInt("catNumber", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(world->animalId, std::numeric_limits<int>::max());
  EXPECT_EQ(SavedData::GetInt("AnimalId", 0), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Pelkin
