/*
 * Plays the climbing game on its real scene and reads the controller's fields after game time has
 * run. The fixture first starts the room, stores a chosen progress, then loads the jumper scene;
 * its hop helper follows the path flags in the ring of rows, so long climbs need no known seed.
 * Runs end in two steps, FAILED and then GAMEOVER or WIN, with the best score, level and gift list
 * checked in the stored data. The layout check at the end uses a harness of its own and only
 * measures screen rectangles.
 */
#include "src/minigames/jumper/jumper_controller_v2.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/backend.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/scenes.h"
#include "src/minigames/jumper/jumper_platform_v2.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

class JumperTest : public ::testing::Test {
 protected:
  // The room first (it makes the store), then the jumper with the given stored progress.
  JumperControllerV2& Enter(int minigameLevel = 0, int platforms = 0) {
    game_.LaunchIntoRoom();
    // Stored before the scene loads, because the controller sets up its climb from them: level 17,
    // for instance, gives a climb without a gift row.
    SavedData::SetInt("MinigameLevel", minigameLevel);
    SavedData::SetInt("JumperPlatforms", platforms);
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::Jumper));
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(game_.RunUntil([] { return JumperControllerV2::instance != nullptr; }, 2));
    game_.Seconds(0.6);  // the fade in
    return *JumperControllerV2::instance;
  }
  // The column of the guaranteed path in the row above the animal.
  static int NextPathColumn(const JumperControllerV2& j) {
    // Rows live in a ring, so the row number is turned into a ring slot before the cells are read.
    // The first column flagged as path is returned, or -1 when the row has none.
    const int ring = j.rows->RingRow(j.animalY + 1);
    for (int c = 0; c < JumperControllerV2::gridWidth; ++c)
      if (j.rows->At(ring, c).path) return c;
    return -1;
  }
  // One hop along the path, to its landing.
  void HopAlongPath(JumperControllerV2& j) {
    // A hop moves one column to a side, so only the side of the target matters here, not its
    // distance.
    const int target = NextPathColumn(j);
    ASSERT_NE(target, -1);
    if (target > j.animalX) j.GoRight();
    else j.GoLeft();
    // Outlasts one hop, so animalX and animalY are settled before the next call looks for the path
    // from them.
    game_.Seconds(0.55);
  }
  test::GameHarness game_;
};

TEST_F(JumperTest, HopsFollowTapsOneRowAndOneColumnAtATimeAndTheScoreCountsRows) {
  JumperControllerV2& j = Enter();
  EXPECT_EQ(j.Score(), 0);
  EXPECT_EQ(j.jumperState, JumperState::GAMEPLAY);
  const int target = NextPathColumn(j);
  // The animal starts in column 3, the middle of 0 to 6: a path cell in column 4 needs the right
  // button, one in column 2 the left.
  game_.Tap(target > 3 ? "RightButton" : "LeftButton");
  EXPECT_TRUE(j.jumping);
  EXPECT_FALSE(game_.Find("StartHint")->activeSelf()) << "the first press hides the hint";
  game_.Seconds(0.55);
  EXPECT_FALSE(j.jumping);
  EXPECT_EQ(j.animalX, target);
  EXPECT_EQ(j.animalY, 1);
  EXPECT_EQ(j.Score(), 1);
  // Compared exactly: landing has to put the animal at the platform's own height, or small errors
  // would add up over a climb.
  EXPECT_EQ(j.currentPlatform->gameObject().transform().position().y, j.animal->transform().position().y);
  EXPECT_EQ(j.jumperState, JumperState::GAMEPLAY);
  // Only with the variable set: twelve more hops for a fuller view, then a screenshot into that
  // folder.
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) {
    for (int n = 0; n < 12; ++n) HopAlongPath(j);
    eng::Backend::SavePng(std::string(dir) + "/jumper.png");
  }
}

TEST_F(JumperTest, ATapInAHopsSecondHalfIsKeptForTheLandingAndOneInTheFirstHalfIsLost) {
  JumperControllerV2& j = Enter();
  HopAlongPath(j);
  const int next = NextPathColumn(j);
  const int dir = next > j.animalX ? 1 : -1;
  auto go = [&](int d) { d > 0 ? j.GoRight() : j.GoLeft(); };
  go(dir);
  game_.Frames(3);  // early in the hop
  go(-dir);
  EXPECT_EQ(j.queuedInput, 0);
  game_.RunUntil([&] { return j.jumpTime > 0.6f; }, 1);
  // There is room for one kept press. Pressing -dir and then dir leaves dir, so one hop follows
  // and not two.
  go(-dir);
  go(dir);  // the latest wins
  EXPECT_EQ(j.queuedInput, dir);
  const int rowBefore = j.animalY;
  game_.Seconds(0.3);
  EXPECT_EQ(j.animalY, rowBefore + 1) << "the queued hop starts once the animal has landed";
  // Zero again means the kept press was used up and cannot set off another hop.
  EXPECT_EQ(j.queuedInput, 0);
}

TEST_F(JumperTest, HopsTowardsAColumnOutsideTheGridAreIgnored) {
  JumperControllerV2& j = Enter();
  for (int edge : {0, 6}) {
    // Placed by hand to save climbing to the edge. From 0 a left hop would lead to column -1, from
    // 6 a right one to column 7.
    j.animalX = edge;
    const int row = j.animalY;
    edge == 0 ? j.GoLeft() : j.GoRight();
    EXPECT_FALSE(j.jumping);
    EXPECT_EQ(j.animalY, row);
  }
}

TEST_F(JumperTest, MissingThePathFallsAndLosesWithTheScoreAndBest) {
  JumperControllerV2& j = Enter();
  HopAlongPath(j);
  HopAlongPath(j);
  // Find a hop onto an empty cell: away from the path where that cell is empty.
  const int ring = j.rows->RingRow(j.animalY + 1);
  int dir = 0;
  for (int d : {-1, 1})
    if (j.animalX + d >= 0 && j.animalX + d < 7 && !j.rows->At(ring, j.animalX + d).present) dir = d;
  // Without an empty cell there is no way to miss, so this is skipped, not failed.
  if (dir == 0) GTEST_SKIP() << "both cells above hold platforms with this seed";
  dir > 0 ? j.GoRight() : j.GoLeft();
  game_.Seconds(0.55);
  EXPECT_EQ(j.jumperState, JumperState::FAILED);
  // FAILED is also the first step of a win; this flag tells a fall from a collected gift.
  EXPECT_TRUE(j.fell);
  const float y = j.animal->transform().position().y;
  game_.Seconds(0.5);
  EXPECT_LT(j.animal->transform().position().y, y - 0.5f) << "falls faster and faster";
  game_.Seconds(0.7);
  EXPECT_EQ(j.jumperState, JumperState::GAMEOVER);
  // Two hops landed and the third missed, yet the best is 3: the row jumped to counts even with no
  // platform under the animal.
  EXPECT_EQ(SavedData::GetInt("JumperHighscoreV2", 0), 3);
}

TEST_F(JumperTest, TheGiftRowEndsTheRunAsAWinAndSendsAToyGiftToTheRoom) {
  JumperControllerV2& j = Enter(0, 0);
  // Above zero there is a gift row ahead. The limit of 500 rows ends the climb below should that
  // row not come.
  ASSERT_GT(j.checkpointIndex, 0);
  while (j.jumperState == JumperState::GAMEPLAY && j.animalY < 500) HopAlongPath(j);
  EXPECT_EQ(j.jumperState, JumperState::FAILED);
  EXPECT_FALSE(j.fell);
  EXPECT_TRUE(j.giftCollected);
  EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), 1);
  // A missing list becomes an empty string, so the search fails as an ordinary expectation instead
  // of throwing.
  EXPECT_NE(SavedData::GetJSON("GiftList", std::nullopt).value_or("").find("\"type\""), std::string::npos);
  game_.Seconds(1.1);
  EXPECT_EQ(j.jumperState, JumperState::WIN);
  // The win says what arrived: the gift box picture and its line.
  eng::GameObject* gift = game_.Find("PopupWin/Panel/GiftWon");
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->activeInHierarchy());
  eng::GameObject* line = game_.Find("PopupWin/Panel/GiftWonLine");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->GetComponent<eng::Text>()->text.empty());
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) {
    game_.Seconds(0.6);
    eng::Backend::SavePng(std::string(dir) + "/jumper_gift_result.png");
  }
  EXPECT_GE(j.chunkIndex, 2) << "a 30-row climb shifts the world down";
  // The animal's height is bounded by one shift of the world plus 8 of slack, however many rows it
  // has climbed.
  EXPECT_LT(std::fabs(j.animal->transform().position().y), j.repositionDistance + 8) << "coordinates stay small";
}

TEST_F(JumperTest, AfterTheLastToyGiftThereIsNoGiftRowAndNoProgressDisplay) {
  JumperControllerV2& j = Enter(17, 0);
  EXPECT_EQ(j.checkpointIndex, 0);
  EXPECT_FALSE(game_.Find("Progress")->activeSelf());
  // Set by hand and the result shown directly, which gives the losing popup without playing out a
  // fall.
  j.fell = true;
  j.ShowGameOverUI();
  EXPECT_EQ(game_.Find("PopupLose/Panel/GiftWon"), nullptr) << "no gift, no gift line";
}

TEST_F(JumperTest, ALongClimbKeepsOnlyTheRingOfRowsAndWhatLiesOnThem) {
  JumperControllerV2& j = Enter(17, 0);  // no gift row: the climb goes on
  auto towerObjects = [&] { return j.worldRoot->children().size(); };
  for (int n = 0; n < 60; ++n) HopAlongPath(j);
  // Sixty hops have long filled the ring, so this count is a fair base for the later one.
  const size_t after60 = towerObjects();
  for (int n = 0; n < 90; ++n) HopAlongPath(j);
  ASSERT_EQ(j.jumperState, JumperState::GAMEPLAY);
  // The ring holds at most 10 rows of 7 platforms, each with at most a coin, plus the animal.
  EXPECT_LE(towerObjects(), 10u * 7u * 2u + 1u);
  // The fixed limit alone could hide a slow leak. One object left behind per row would add 90
  // here, while 20 covers rows that differ in their number of platforms.
  EXPECT_LE(towerObjects(), after60 + 20) << "platforms of old rows take what lay on them along";
}

TEST_F(JumperTest, ACrumblingPlatformDropsItsPiecesOneByOneThenTheAnimal) {
  JumperControllerV2& j = Enter(0, 3);
  for (int n = 0; n < 60 && j.jumperState == JumperState::GAMEPLAY; ++n) {
    // Stops while the animal still stands on the crumbling platform; another hop would carry it
    // away before the pieces drop.
    if (JumperPlatformV2* p = j.currentPlatform.Get(); p && p->isCollapsing) break;
    HopAlongPath(j);
  }
  JumperPlatformV2* p = j.currentPlatform.Get();
  ASSERT_TRUE(p && p->isCollapsing) << "no crumbling platform on the path within 60 rows";
  const size_t pieces = p->brokenParts.size();
  ASSERT_GE(pieces, 2u);
  std::vector<int> brokenAt;
  int broken = 0;
  for (int f = 0; f < 400 && j.jumperState == JumperState::GAMEPLAY; ++f) {
    game_.Frames(1);
    int now = 0;
    for (int b : p->isPartBroken) now += b;
    // Notes the frame whenever the number of broken pieces changes. Two pieces breaking in the
    // same frame would give one entry for both, and the list would end up shorter than the number
    // of pieces.
    if (now != broken) brokenAt.push_back(f), broken = now;
  }
  EXPECT_EQ(broken, static_cast<int>(pieces));
  EXPECT_EQ(brokenAt.size(), pieces) << "one piece at a time";
  EXPECT_EQ(j.jumperState, JumperState::FAILED);
  EXPECT_TRUE(j.fell);
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

// Strict comparisons, so rectangles that only touch do not overlap: one from 0 to 10 and one from
// 10 to 20 give false.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(JumperLayoutTest, TheProgressIconsStayClearOfTheButtonsAtBothEndsOfTheClimb) {
  // The animal's icon at the foot of the bar once sat on the left hop button.
  test::GameHarness game;
  game.LaunchIntoRoom();
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Jumper));
  ASSERT_TRUE(game.RunUntil([] { return JumperControllerV2::instance != nullptr; }, 2));
  game.Frames(2);
  JumperControllerV2& j = *JumperControllerV2::instance;
  ASSERT_NE(j.rectAnimal, nullptr);
  ASSERT_NE(j.rectProgress, nullptr);
  for (float climbed : {0.0f, 1.0f}) {
    // Moves the icon to either end of the bar: for a bar 400 high, 0 and then -400. No frame runs
    // before the rectangles are measured, so nothing can move it back.
    j.rectAnimal->anchoredPosition.y = -climbed * j.rectProgress->sizeDelta.y;
    for (const char* icon : {"Progress/AnimalIcon", "Progress/GiftIcon"})
      for (const char* button : {"LeftButton", "RightButton", "BackButton"}) {
        const eng::Rect a = eng::RectTransform::ScreenRectOf(*game.Find(icon));
        const eng::Rect b = eng::RectTransform::ScreenRectOf(*game.Find(button));
        EXPECT_FALSE(Overlap(a, b)) << icon << " over " << button << " at " << climbed << ": " << a.x << "," << a.y
                                    << " " << a.w << "x" << a.h << " / " << b.x << "," << b.y;
      }
  }
}

}  // namespace
}  // namespace Pelkin
