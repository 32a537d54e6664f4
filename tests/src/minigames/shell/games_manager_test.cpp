// The room's games list: entries locked until an adult of their kind lives in the room, the badge
// on the games button, and entries starting their games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/backend.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "src/animals/animal_types.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/minigames/shell/game_list_game.h"
#include "src/minigames/shell/games_manager.h"
#include "src/shop/new_item_notification.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/lerp_state.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

// Works on the games list of the real room. Tests add animals first and then open the list or
// refresh the badge, since both depend on who lives in the room.
class GamesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    manager = GamesManager::instance;
    ASSERT_NE(manager, nullptr);
  }
  // Null when the object or its component is missing.
  GameListGame* Entry(const char* name) {
    eng::GameObject* o = game.Find(name);
    return o ? o->GetComponent<GameListGame>() : nullptr;
  }

  test::GameHarness game;
  GamesManager* manager = nullptr;
};

TEST_F(GamesManagerTest, AnEntryUnlocksOnlyForAnAdultOfItsKind) {
  // Drawing needs a puppy, basketball a bunny (assets/minigames/games_list.json).
  test::AddGrownAnimal(AnimalTypes::puppy, 0, 1, AnimalLifeTypes::Adult);
  test::AddGrownAnimal(AnimalTypes::bunny, 2, 1, AnimalLifeTypes::Baby);
  game.Frames(2);
  World::instance->GamesOpen();
  game.Frames(2);
  EXPECT_TRUE(Entry("GameDrawing")->unlocked);
  EXPECT_FALSE(Entry("GameBasketball")->unlocked) << "a baby does not unlock its game";
  EXPECT_TRUE(game.Find("GameBasketball/AnimalEgg")->activeSelf());
  EXPECT_EQ(SavedData::GetInt("notif_game_drawing", 0), 1);
  EXPECT_EQ(SavedData::GetInt("notif_game_basketball", 0), 0);

  // Anywhere on a locked card gives its feedback: the padlock, the play sign, the egg, the picture.
  for (const char* where : {"LockedBasketball/Padlock", "GameBasketball/PlaySign", "GameBasketball/AnimalEgg",
                            "GameBasketball/Picture"}) {
    SCOPED_TRACE(where);
    SoundController::ClearHistory();
    game.Frames(60);  // the last shake is over
    game.Tap(where);
    EXPECT_EQ(test::Played(Sounds::NotEnough), 1u);
    EXPECT_EQ(game.Find("GameBasketball")->GetComponent<LerpScale>()->lerpState, LerpState::Lerp) << "it shakes";
  }
  EXPECT_LT(game.Find("GameBasketball/PlaySign")->GetComponent<eng::CanvasGroup>()->alpha, 0.5f)
      << "a locked play sign looks disabled";
  EXPECT_EQ(game.Find("GameDrawing/PlaySign")->GetComponent<eng::CanvasGroup>()->alpha, 1);
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) {
    game.Frames(60);
    eng::Backend::SavePng(std::string(dir) + "/games_list_locked.png");
  }
  game.Tap("PlayBasketball");
  game.Frames(2);
  EXPECT_EQ(World::instance->playScene, -1) << "a locked entry starts nothing";

  game.Tap("PlayDrawing");
  EXPECT_EQ(SavedData::GetInt("Drawing_isPlayed", 0), 1);
  EXPECT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Drawing"; }, 2));
}

TEST_F(GamesManagerTest, TheBadgeNeedsAnUnlockedGameAndMoreThanOneAnimalAndGoesOnceSeen) {
  test::AddGrownAnimal(AnimalTypes::puppy, 0, 1);
  // Nothing asks for a refresh here: adding the animal already brought the badge up to date.
  EXPECT_TRUE(manager->NotificationShown()) << "the puppy and the room's first egg";
  // Adults and babies count together: the puppy and the egg made two, and without the egg one is
  // left, which is not enough.
  World::instance->babyAnimals.clear();  // the egg out of the count
  manager->TryShowNotification();
  EXPECT_FALSE(manager->NotificationShown()) << "one adult alone";
  test::AddGrownAnimal(AnimalTypes::zebra, 2, 1);
  EXPECT_TRUE(manager->NotificationShown());
  NewItemNotification* shopBadge = manager->shopNotification.Get();
  ASSERT_NE(shopBadge, nullptr) << "the room hands the shop's badge to the games manager";
  const NotificationState was = shopBadge->state;
  shopBadge->state = NotificationState::Enabled;  // the shop's badge is showing
  // The manager notices the shop's badge by itself within a frame.
  game.Frames(1);
  EXPECT_FALSE(manager->NotificationShown()) << "the shop's badge has priority";
  // Put back so that the last check cannot pass merely because the shop's badge hides this one.
  shopBadge->state = was;

  World::instance->GamesOpen();  // seen unlocked once: that game's badge is gone for good
  World::instance->GamesClose();
  manager->TryShowNotification();
  // Two adults still live here, so only the seen mark from opening the list can keep the badge
  // away.
  EXPECT_FALSE(manager->NotificationShown());
}

}  // namespace
}  // namespace Pelkin
