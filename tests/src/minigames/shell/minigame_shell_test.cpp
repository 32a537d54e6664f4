// The mini-game shell on the real scenes: leaving with and without an advertisement, coins still
// in flight when a scene goes, the gift to the room, and the highscore rule on the result popup.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/gift_list.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/services/analytics/ad_services.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Tests of the mini-game shell, run in the PostCard scene after a launch into the room. Each test
// takes the shell the scene made and plays out a way of leaving it, a coin flight, a gift or a
// result popup. The outcome is read from the active scene's name, from SavedData and from the log.
// The advertisement state is one static value that a test sets by hand in the middle of a fade to
// stand for what the service would report. Simulated time comes from the harness, so the seconds
// given are limits on game time.
std::string SceneName() { return eng::SceneManager::Active() ? eng::SceneManager::Active()->name() : ""; }

class MinigameShellTest : public ::testing::Test {
 protected:
  // The wait needs both the scene's name and the shell's instance, because the tests use the shell
  // at once. The 0.6 seconds outlast the half-second fade in, so a fade that a test starts is the
  // one that leaves.
  void SetUp() override {
    game.LaunchIntoRoom();
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
    ASSERT_TRUE(game.RunUntil([] { return SceneName() == "PostCard" && MinigameShell::instance; }, 2));
    shell = MinigameShell::instance;
    game.Seconds(0.6);  // faded in
  }
  // The state is static and outlives the fixture. One test ends with it still at STATE_SHOWING_AD,
  // which would hold up the next test's leaving.
  void TearDown() override { AdServices::state = AdServices::STATE_DISABLED; }
  bool InRoom() { return SceneName() == "Game"; }

  test::GameHarness game;
  // Taken from the PostCard scene, and no longer used by a test once the room has loaded.
  MinigameShell* shell = nullptr;
};

// The check is exact because SetUp has already run 0.6 seconds, past the end of the fade.
TEST_F(MinigameShellTest, FadesInFromBlackInHalfASecond) {
  EXPECT_LE(shell->fade, 0);
  ASSERT_FALSE(shell->fadeImages.empty());
  EXPECT_FLOAT_EQ(shell->fadeImages[0]->color.a, 0);
}

// With no advertisement to show, the 1-second fade, then the room.
TEST_F(MinigameShellTest, LeavingWithoutAnAdvertisementFadesForASecondThenLoadsTheRoom) {
  AdServices::state = AdServices::STATE_DISABLED;
  shell->Leave();
  game.Seconds(0.9);
  EXPECT_EQ(SceneName(), "PostCard") << "still fading";
  EXPECT_GT(shell->fadeImages[0]->color.a, 0.8f);
  // 0.9 seconds have gone, so the room must come by 1.2 seconds: the one-second fade and a little
  // time for loading.
  EXPECT_TRUE(game.RunUntil([&] { return InRoom(); }, 0.3));
}

// The configuration never loads without a network: its "loading" state must not keep the player
// on a black screen, as nothing is on screen then.
TEST_F(MinigameShellTest, LeavingWhileTheAdConfigurationLoadsDoesNotWaitOnIt) {
  AdServices::state = AdServices::STATE_LOADING_CONFIG;
  shell->Leave();
  EXPECT_TRUE(game.RunUntil([&] { return InRoom(); }, 1.3));
}

// The shell looks at the advertisement's state once its fade is over. Three seconds after leaving,
// two of them past the fade, it must still hold the scene back; the change to STATE_ENABLED then
// lets the room load within 0.2 seconds.
TEST_F(MinigameShellTest, LeavingWhileAnAdvertisementShowsWaitsForItsEndThenLoadsTheRoom) {
  shell->Leave();
  game.Seconds(0.5);
  AdServices::state = AdServices::STATE_SHOWING_AD;  // the interstitial the leaving starts
  game.Seconds(2.5);
  EXPECT_TRUE(shell->showingAd);
  EXPECT_EQ(SceneName(), "PostCard") << "black while the advertisement runs";
  AdServices::state = AdServices::STATE_ENABLED;
  EXPECT_TRUE(game.RunUntil([&] { return InRoom(); }, 0.2));
}

TEST_F(MinigameShellTest, AnAdvertisementThatNeverEndsIsWaitedForOnlySoLong) {
  shell->Leave();
  game.Seconds(0.5);
  AdServices::state = AdServices::STATE_SHOWING_AD;
  // Measured from Leave, this ends at kMaxAdWaitSeconds + 0.7 seconds. The wait starts after the
  // one-second fade, so it may not run out before kMaxAdWaitSeconds + 1, and the next line allows
  // it until kMaxAdWaitSeconds + 1.7.
  EXPECT_FALSE(game.RunUntil([&] { return InRoom(); }, 0.5 + MinigameShell::kMaxAdWaitSeconds - 0.3));
  EXPECT_TRUE(game.RunUntil([&] { return InRoom(); }, 1));
  EXPECT_TRUE(eng::Log::Contains("has not ended"));
}

// A coin the player saw won is credited even when the scene goes before it lands.
TEST_F(MinigameShellTest, CoinsStillInFlightWhenTheSceneUnloadsAreCredited) {
  SavedData::SetInt("Coins", 10);
  CoinsBar* bar = shell->coinsBar.Get();
  ASSERT_NE(bar, nullptr);
  // The bar keeps its own number beside the stored one, so both start at 10.
  bar->SetValue(10);
  bar->AddCoins(3, {0, 0, 0});
  game.Seconds(0.6);
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 13) << "landed";
  bar->AddCoins(5, {0, 0, 0});
  // The load is asked for with no frame in between, so the 5 coins cannot have landed: 13 + 5 = 18
  // can only come from the unloading scene.
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
  ASSERT_TRUE(game.RunUntil([&] { return InRoom(); }, 1));
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 18);
}

TEST_F(MinigameShellTest, TheFirstGiftEverStartsTheListAndTheCounters) {
  ASSERT_FALSE(SavedData::HasKey("MinigameLevel"));
  SavedData::SetInt("ToyGiftIndex", 2);
  // The launch may have stored a list already. The test therefore compares sizes, with an absent
  // list counting as an empty one, instead of expecting exactly one gift.
  const bool hadList = SavedData::HasKey("GiftList");
  GiftList before;
  if (hadList) {
    ASSERT_TRUE(eng::FromJson(*SavedData::GetJSON("GiftList", std::nullopt), before));
  }
  EXPECT_TRUE(MinigameShell::AddGift());
  GiftList after;
  ASSERT_TRUE(eng::FromJson(*SavedData::GetJSON("GiftList", std::nullopt), after));
  ASSERT_EQ(after.list.size(), before.list.size() + 1);
  EXPECT_EQ(after.list.back().type, 1);
  // The gift takes the counter's value from before the step: index 2 goes into the list, and 3 is
  // stored for the next gift.
  EXPECT_EQ(after.list.back().giftIndex, 2);
  EXPECT_EQ(SavedData::GetInt("ToyGiftIndex", 0), 3);
  EXPECT_EQ(SavedData::GetInt("MinigameLevel", -1), 1) << "from absent, read as 0";
}

TEST_F(MinigameShellTest, AMissingGiftListIsAnEmptyOneAndAnUnreadableOneIsKeptAsideForANewList) {
  // An emptied store has neither the list nor the counters, and the gift must still go through.
  SavedData::Clear();
  EXPECT_TRUE(MinigameShell::AddGift()) << "the gift is really sent";
  GiftList after;
  ASSERT_TRUE(eng::FromJson(*SavedData::GetJSON("GiftList", std::nullopt), after));
  EXPECT_EQ(after.list.size(), 1u);

  // Twice unreadable: each value is kept under its own key, and each gift still arrives.
  for (const char* bad : {"{\"list\": 7}", "not json at all"}) {
    SCOPED_TRACE(bad);
    eng::Log::ClearHistory();
    // The level is read before the gift in each round, so a gift sent over an unreadable list is
    // seen to count just like any other.
    const int level = SavedData::GetInt("MinigameLevel", 0);
    SavedData::SetJSON("GiftList", bad);
    EXPECT_TRUE(MinigameShell::AddGift());
    ASSERT_TRUE(eng::FromJson(*SavedData::GetJSON("GiftList", std::nullopt), after));
    EXPECT_EQ(after.list.size(), 1u) << "a new list with this gift";
    EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), level + 1);
    EXPECT_TRUE(eng::Log::Contains("cannot be read"));
  }
  // The first text is valid JSON with a number where the list belongs, the second is no JSON. The
  // second must not overwrite the first, hence the numbered key.
  EXPECT_EQ(*SavedData::GetJSON("GiftListUnreadable", std::nullopt), "{\"list\": 7}");
  EXPECT_EQ(*SavedData::GetJSON("GiftListUnreadable2", std::nullopt), "not json at all");
  EXPECT_TRUE(eng::Log::Contains("kept as \"GiftListUnreadable2\""));
}

// However the game ends: a quit with a coin still flying keeps it in the store file.
TEST_F(MinigameShellTest, ACoinStillInFlightWhenTheGameQuitsIsCredited) {
  SavedData::SetInt("Coins", 10);
  CoinsBar* bar = shell->coinsBar.Get();
  ASSERT_NE(bar, nullptr);
  bar->SetValue(10);
  game.Seconds(2);  // the store's own save has run
  bar->AddCoins(4, {0, 0, 0});
  game.Frames(1);
  // The bar holds one entry although 4 coins were added. Quitting must credit all of them: 10 + 4
  // = 14.
  ASSERT_EQ(bar->coins.size(), 1u) << "still flying";
  game.Quit();
  // Reads the file itself, as the value in memory would not show that the quit wrote it. Values
  // are stored there as quoted text after their key.
  const std::string file = game.ReadDataFile(std::string(SavedData::SAVED_DATA_FILE));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(file, m, std::regex("\"k\":\\s*\"Coins\",\\s*\"v\":\\s*\"(-?[0-9]+)\"")));
  EXPECT_EQ(m[1].str(), "14");
}

TEST_F(MinigameShellTest, AHighscoreEqualToTheScoreIsKeptAndShownTwice) {
  struct Case {
    int stored, score, best;
  };
  // The larger of the two is both returned and stored: 5 against 3 stays 5, 5 against 9 becomes 9.
  for (const Case& c : {Case{5, 5, 5}, Case{5, 3, 5}, Case{5, 9, 9}, Case{0, 0, 0}}) {
    SavedData::SetInt("TestHighscore", c.stored);
    EXPECT_EQ(MinigameShell::RecordHighscore("TestHighscore", c.score), c.best);
    EXPECT_EQ(SavedData::GetInt("TestHighscore", -1), c.best);
  }
  SavedData::SetInt("TestHighscore", 7);
  RewardData data;
  data.score = 7;
  data.highscore = MinigameShell::RecordHighscore("TestHighscore", 7);
  data.coinsCollected = 4;
  bool home = false;
  // The null play-again callback makes the popup leave that button out, and the home callback only
  // sets a flag, so the scene stays.
  eng::GameObject* popup = shell->ShowResult(true, data, nullptr, [&] { home = true; });
  ASSERT_NE(popup, nullptr);
  game.Frames(30);
  EXPECT_EQ(popup->Find("Score")->GetComponent<eng::Text>()->text, "7");
  EXPECT_EQ(popup->Find("Highscore")->GetComponent<eng::Text>()->text, "7");
  EXPECT_EQ(popup->Find("CoinsCollected")->GetComponent<eng::Text>()->text, "4");
  EXPECT_EQ(popup->Find("PlayAgainButton"), nullptr) << "no play-again was given";
  game.Tap("PopupWin/Panel/HomeButton");
  EXPECT_TRUE(home);
}

TEST_F(MinigameShellTest, TheResultButtonsShowTheirOwnPictures) {
  // A missing picture draws as a magenta square: the home button once pointed at one.
  for (bool win : {true, false}) {
    // Both callbacks are given, empty as they are, because a null play-again would remove the
    // button under test.
    eng::GameObject* popup = shell->ShowResult(win, RewardData{}, [] {}, [] {});
    ASSERT_NE(popup, nullptr);
    for (const char* name : {"PlayAgainButton", "HomeButton"}) {
      eng::GameObject* b = popup->Find(name);
      ASSERT_NE(b, nullptr) << name;
      const auto* image = b->GetComponent<eng::Image>();
      ASSERT_NE(image, nullptr) << name;
      // Reading the file as text only proves that the sprite's path leads to an asset; its content
      // is not looked at.
      EXPECT_TRUE(eng::Assets::ReadText(image->sprite).has_value()) << name << ": " << image->sprite;
    }
    eng::GameObject::Destroy(popup);
    game.Frames(1);
  }
}

}  // namespace
}  // namespace Pelkin
