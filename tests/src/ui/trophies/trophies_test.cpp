// The room's trophy shelf and the result popup's trophy picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/ui/trophies/trophies.h"
#include "src/ui/trophies/trophy_for_pop_up.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

class TrophiesTest : public ::testing::Test {
 protected:
  // Launches with `level` trophies won and enters the room.
  void EnterWith(int level, bool scroll = false) {
    game.Launch();
    game.RunToMenu();
    // The saved values are written after the launch but before EnterRoom, because the shelf and
    // the camera are set up from them as the room opens.
    SavedData::SetInt("trophieLevel", level);
    if (scroll) SavedData::SetInt("scrollToTrophy", 1);
    // Sounds from the launch and the menu are dropped here, so a test can count just those played
    // on entering the room.
    SoundController::ClearHistory();
    game.EnterRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    shelf = world->trophies.Get();
    ASSERT_NE(shelf, nullptr);
  }
  int Shown() const {
    // activeSelf reads each trophy's own flag, so the count does not depend on whether the shelf
    // above it is hidden.
    return static_cast<int>(std::count_if(shelf->trophies.begin(), shelf->trophies.end(),
                                          [](const auto& t) { return t->activeSelf(); }));
  }

  GameHarness game;
  World* world = nullptr;
  Trophies* shelf = nullptr;
};

TEST_F(TrophiesTest, WithoutATrophyTheShelfIsHiddenAndTheRoomKeepsItsWidth) {
  EnterWith(0);
  EXPECT_FALSE(shelf->shelf->activeSelf());
  EXPECT_EQ(Shown(), 0);
  // With nothing to show the range collapses to (0, 0), and the right edge stays at its default of
  // 12 instead of being derived from a trophy.
  EXPECT_EQ(shelf->GetMinMax(), eng::Vec2(0, 0));
  EXPECT_FLOAT_EQ(world->roomWidthRight, 12);
}

TEST_F(TrophiesTest, WonTrophiesStandOnTheShelfInOrderAndTheRoomReachesTheLastPlace) {
  EnterWith(2);
  EXPECT_TRUE(shelf->shelf->activeSelf());
  ASSERT_EQ(Shown(), 2);
  EXPECT_TRUE(shelf->trophies[0]->activeSelf());
  EXPECT_TRUE(shelf->trophies[1]->activeSelf());
  // The room is sized from the shown trophies (whole units, plus its margin of 4).
  const float newestX = shelf->trophies[1]->transform().position().x;
  // The fraction is cut before the margin is added: a trophy at x = 10.7 would give 10 + 4 = 14,
  // not 14.7.
  EXPECT_FLOAT_EQ(world->roomWidthRight, std::trunc(newestX) + 4) << "the won trophies can be reached";
  EXPECT_FLOAT_EQ(shelf->GetMinMax().y, shelf->trophies[1]->transform().position().x);
}

TEST_F(TrophiesTest, ANewTrophyIsScrolledToAndCelebratedOnce) {
  EnterWith(3, true);
  const float x = shelf->trophies[2]->transform().position().x;
  const float camX = world->gameCamera->transform().position().x;
  // 5 x 16 / 9 is about 8.9 units, half the width of a 16:9 view that reaches 5 units up and down
  // from its centre.
  EXPECT_LE(std::abs(camX - x), 5.0f * 16 / 9) << "the new trophy is in view";
  // The fallback is 1, so this passes only if a 0 was really stored. That stored 0 keeps the next
  // visit from celebrating again.
  EXPECT_EQ(SavedData::GetInt("scrollToTrophy", 1), 0);
  const auto& h = SoundController::History();
  EXPECT_EQ(std::count(h.begin(), h.end(), Sounds::BoxOpen), 1);
}

TEST_F(TrophiesTest, ThePopupShowsTheNewestTrophyUntilTheLastHasBeenShownOnce) {
  EnterWith(0);
  eng::GameObject* holder = eng::GameObject::Create("TrophyPopupTest");
  auto* pic = holder->AddComponent<TrophyForPopUp>();
  // Levels count from 1 and the list from 0, so level 2 picks the second picture.
  pic->trophies = {"art/trophies/trophy_1.svg", "art/trophies/trophy_2.svg", "art/trophies/trophy_3.svg"};
  pic->trophy = eng::ui::CreateImage(world->canvas.Get(), "TrophyPicture", "", {0.5f, 0.5f}, {0, 0}, {10, 10});
  struct Case {
    int level;
    bool shown;
    const char* sprite;
  };
  // The order matters, because the cases share one component and the saved data. The first showing
  // of level 3, the last trophy, stores AllTrophiesCollected, and from then on the picture stays
  // hidden, even when the level goes back to 2.
  const Case cases[] = {{0, false, ""}, {2, true, "art/trophies/trophy_2.svg"}, {3, true, "art/trophies/trophy_3.svg"},
                        {3, false, ""}, {2, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SavedData::SetInt("trophieLevel", c.level);
    pic->SetTrophyImage();
    EXPECT_EQ(pic->trophy->gameObject().activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(pic->trophy->sprite, c.sprite);
    }
  }
  EXPECT_EQ(SavedData::GetInt("AllTrophiesCollected", 0), 1);
}

}  // namespace
}  // namespace Pelkin
