// The room's extent, its walls, the camera clamp and drag, new egg places, spawning and the small
// geometric helpers, on the real room scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/saveable.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/input/pelk_touch.h"
#include "src/ui/dev/dev_spawn_panel.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

using test::Played;

// Plays the game up to the room through the harness and then works on the live World, comparing
// its numbers with hand-calculated ones. The fixture hands each test a freshly entered room; tests
// change the World's fields or call its methods, run a frame where an update has to take effect,
// and read back the camera, the walls, the lists and SavedData. The helper tests at the end need
// no game, as they call static functions. The spawn panel test launches its own game, because
// developer tools have to be switched on before the launch.
class RoomGeometryTest : public ::testing::Test {
 protected:
  // World::instance is read after EnterRoom, when the room is in place. A failed ASSERT here makes
  // googletest skip the test body, so tests may use world without checking it.
  void SetUp() override {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }
  float CameraX() const { return world->gameCamera->transform().position().x; }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(RoomGeometryTest, AnEmptyRoomIsTwelveUnitsEachSideWithTheWallsAtElevenAndTheCameraClampedInside) {
  EXPECT_FLOAT_EQ(world->roomWidthLeft, 12);
  // Each wall stands one unit inside its end of the room: 12 - 1 = 11.
  EXPECT_FLOAT_EQ(world->roomWidthRight, 12);
  EXPECT_EQ(world->leftWall->transform().localPosition(), eng::Vec3(-11, 2.1f, 5));
  EXPECT_EQ(world->rightWall->transform().localPosition(), eng::Vec3(11, 2.1f, 5));

  // Half the view is 5 × 16 / 9 units wide: the camera stops that far inside each end.
  const float half = 5.0f * 16 / 9;
  // Half the view is about 8.89, so a request for -100 stops at 8.89 - 12, about -3.11.
  world->MoveCameraTo(-100);
  EXPECT_FLOAT_EQ(CameraX(), half - 12);
  // MovePosition hands back the 500 it was asked for, although the camera itself stops at 12 -
  // 8.89, about 3.11.
  EXPECT_FLOAT_EQ(world->camMovement->MovePosition(500), 500);
  EXPECT_FLOAT_EQ(CameraX(), 12 - half);

  // Widening for an object at x = 15 moves the right wall with it.
  world->ExtendRoomWidth(15);
  // The room ends four units past the object: 15 + 4 = 19, with the wall at 18. The left side
  // keeps its 12, since each side widens on its own; -20 then gives 24 and a wall at -23.
  EXPECT_FLOAT_EQ(world->roomWidthRight, 19);
  EXPECT_EQ(world->rightWall->transform().localPosition(), eng::Vec3(18, 2.1f, 5));
  EXPECT_FLOAT_EQ(world->roomWidthLeft, 12);
  world->ExtendRoomWidth(-20);
  EXPECT_FLOAT_EQ(world->roomWidthLeft, 24);
  EXPECT_EQ(world->leftWall->transform().localPosition(), eng::Vec3(-23, 2.1f, 5));
}

TEST_F(RoomGeometryTest, FloorHeightComesFromTheGroundAndRisesTowardsTheBackWall) {
  const RoomLayout& L = RoomLayout::Get();
  for (float z : {0.0f, 0.5f, 2.5f, 4.9f})
    EXPECT_NEAR(world->GetYFromZ(z), L.FloorY(z), 1e-3) << "z " << z;
  // With an empty mask the ray can hit no layer, which exercises the fallback instead of a real
  // floor height.
  world->groundMask = eng::LayerMask::Nothing();
  EXPECT_FLOAT_EQ(world->GetYFromZ(2), 0) << "nothing under the ray reads as height 0";
}

TEST_F(RoomGeometryTest, AFingerDragsTheRoomTheOtherWayAndTheDragEndsWithTheFinger) {
  // A hand-made touch replaces real input, so the test itself has to call updatePos after each
  // change of position and then run a frame for the camera to follow.
  eng::Touch t;
  t.fingerId = 0;
  t.position = {960, 700};
  auto touch = std::make_shared<PelkTouch>(t, world->gameCamera.Get());
  world->camMovement->BeginDragging(touch);
  // The drag goes three units left in all, and the view stops at about -3.11, so it has to start
  // near 0 for the clamp not to shorten it.
  const float before = CameraX();

  // 216 reference pixels are two world units (108 px a unit): the finger moves right, the room follows.
  touch->touch.position.x += 216;
  touch->touch.phase = eng::TouchPhase::Moved;
  touch->updatePos();
  game.Frames(1);
  EXPECT_NEAR(CameraX(), before - 2, 1e-4);

  touch->touch.position.x += 108;
  touch->touch.phase = eng::TouchPhase::Ended;
  touch->updatePos();
  game.Frames(1);
  EXPECT_NEAR(CameraX(), before - 3, 1e-4) << "the last move still happens on the frame the finger lifts";
  EXPECT_FALSE(world->camMovement->dragging);
}

TEST_F(RoomGeometryTest, NewEggsTakeTheFirstFreeEggPosition) {
  struct Case {
    std::vector<float> newbornsAt;
    float expected;
  };
  // The places are tried in order and a newborn blocks one that is about a unit away. At 0.9 it is
  // 1.1 from place 2, which stays free; at 1.1 it is 0.9 away, so the answer is 4. With newborns
  // at 2 and 4.5 both places are taken and the result falls back to 0.
  const Case cases[] = {{{}, 2}, {{2.5f}, 4}, {{2, 4.5f}, 0}, {{0.9f}, 2}, {{1.1f}, 4}};
  world->eggPositions = {2, 4};
  for (const Case& c : cases) {
    // The first egg of the room is a newborn-list member too; park it far away.
    for (auto& b : world->newborns) b->transform().SetPosition({-50, 0, 1});
    std::vector<eng::GameObject*> made;
    for (float x : c.newbornsAt) made.push_back(eng::Templates::Create(world->templateAnimalBaby, {x, 0, 1}, nullptr));
    game.Frames(1);  // they join the list when they start
    for (eng::GameObject* o : made) o->transform().SetPosition({o->transform().position().x, 0, 1});
    EXPECT_FLOAT_EQ(world->GetEggXPos(), c.expected) << c.newbornsAt.size() << " newborns";
    // Destroyed babies get a frame to go before the next case, which walks newborns and
    // dereferences each entry.
    for (eng::GameObject* o : made) eng::GameObject::Destroy(o);
    game.Frames(1);
  }
}

TEST_F(RoomGeometryTest, SpawningAnEggStoresItsKindAndIdAndASecondMachineIsIgnoredSilently) {
  // A single place, 2 units right, makes the expected camera position certain: 2 lies inside the
  // camera's limit of about 3.11.
  world->eggPositions = {2};
  // Read before spawning, because the spawn uses this id and moves the counter on by one.
  const int id = world->animalId;
  SpawnData egg;
  egg.spawnType = SpawnType::Animal;
  egg.templateName = world->templateAnimalBaby;
  egg.animalType = AnimalTypes::panda;
  SoundController::ClearHistory();
  world->SpawnObject(egg);
  EXPECT_EQ(Played(Sounds::Buy), 1u);
  EXPECT_EQ(SavedData::GetInt("pandaNumber", -1), id);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), id + 1);
  EXPECT_FLOAT_EQ(CameraX(), 2) << "the camera moves to the egg";

  SpawnData machine;
  machine.spawnType = SpawnType::MatchingMachine;
  machine.templateName = world->templateAnimalBaby;  // any template stands in for the machine here
  world->SpawnObject(machine);
  EXPECT_EQ(SavedData::GetInt("MatchingMachine", 0), 1);
  ASSERT_NE(world->machine.Get(), nullptr);
  EXPECT_FLOAT_EQ(world->machine->transform().position().z, 3);
  EXPECT_NE(world->machine->GetComponent<Saveable>(), nullptr);
  // The history still holds the earlier purchase sound, so it is emptied to count the second
  // machine alone.
  SoundController::ClearHistory();
  world->SpawnObject(machine);
  EXPECT_EQ(Played(Sounds::Buy), 0u) << "a second machine does nothing, not even the sound";
}

TEST(RoomHelpersTest, ParabolaEndsExactlyAndPeaksAtItsHeight) {
  // Uneven fractions are chosen so that rounding in the interpolation would show: the ends are
  // compared exactly, not within a tolerance.
  const eng::Vec3 a{0.1f, 0.3f, 0.7f}, b{2.9f, -1.3f, 0.2f};
  EXPECT_EQ(World::Parabola(a, b, 2, 0), a);
  EXPECT_EQ(World::Parabola(a, b, 2, 1), b);
  const eng::Vec3 mid = World::Parabola(a, b, 2, 0.5f);
  // Halfway the height is added in full to the average of both ends: (0.3 - 1.3) / 2 + 2 = 1.5.
  EXPECT_FLOAT_EQ(mid.y, (a.y + b.y) / 2 + 2);
  EXPECT_FLOAT_EQ(mid.x, (a.x + b.x) / 2);
}

TEST(RoomHelpersTest, DepthScaleIsOneAtTheFrontAndShrinksBackwards) {
  EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(0), 1);
  // The scale falls by 0.05 per unit of depth, 1 - 5 × 0.05 = 0.75, and keeps growing in front of
  // 0 instead of stopping at 1.
  EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(5), 0.75f);
  EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(-5), 1.25f);
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

TEST(DevSpawnPanelTest, OffersAnEggOfEveryKindAndARowPlacesItLikeAPurchase) {
  test::GameHarness game;
  game.options.devTools = true;
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  game.DismissInterstitial();
  const auto entries = DevSpawnPanel::Entries(World::instance->templateAnimalBaby);
  size_t toys = 0;
  for (const std::string& t : World::ToyTemplateNames()) toys += eng::Templates::Exists(t) ? 1 : 0;
  EXPECT_EQ(toys, World::ToyTemplateNames().size()) << "every toy has its template";
  // 49 is 18 eggs, 18 adults, 12 beds and the machine. The order gives the indices below: eggs
  // from 0, adults from 18, toys from 36, beds from 36 + toys, so the last bed is at 47 + toys and
  // the machine closes the list.
  ASSERT_EQ(entries.size(), 49u + toys) << "an egg and a grown adult of every kind, every toy with a template, "
                                           "the twelve beds and the machine";
  EXPECT_EQ(entries.back().name, "MatchingMachine");
  EXPECT_EQ(entries[0].name, "Egg: bunny");
  EXPECT_EQ(entries[18].name, "Adult: bunny");
  EXPECT_EQ(entries[36].name, "Toy: Plane") << "toys in ToyType order";
  EXPECT_EQ(entries[37].name, "Toy: Treadmill");
  EXPECT_EQ(entries[36 + toys].name, "Bed 0");
  EXPECT_EQ(entries[47 + toys].templateName, "Bed11");

  const int id = World::instance->animalId;
  game.Tap("DevSpawnButton");
  EXPECT_TRUE(World::instance->popupActive) << "the room takes no touches under the list";
  game.Tap("Row0");  // bunny
  EXPECT_FALSE(World::instance->popupActive);
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), id);
  // The room's own first cat egg and the new bunny.
  EXPECT_EQ(World::instance->babyAnimals.size(), 2u);

  // Each kind lives in the room once: a second bunny, or a second cat beside the room's first
  // egg, is refused, as an egg and as an adult.
  auto* panel = game.Find("DevSpawnPanel")->GetComponent<DevSpawnPanel>();
  const int catId = SavedData::GetInt("catNumber", -1);
  for (const char* again : {"Egg: bunny", "Adult: bunny", "Egg: cat", "Adult: cat"}) {
    // The result tells whether the name is on the list, not whether something was placed: a
    // refused kind still returns true, while an unknown bed returns false.
    EXPECT_TRUE(panel->SpawnByName(again));
    game.Frames(1);
    EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), id) << again;
    EXPECT_EQ(SavedData::GetInt("catNumber", -1), catId) << again;
    // The one successful bunny used up a single id; a refusal must not consume another.
    EXPECT_EQ(World::instance->animalId, id + 1) << again;
    EXPECT_EQ(World::instance->babyAnimals.size(), 2u) << again;
    EXPECT_TRUE(World::instance->animals.empty()) << again;
  }

  // A bed is placed in decoration mode, and its button brings the room's controls back.
  EXPECT_FALSE(panel->SpawnByName("Bed 99"));
  EXPECT_TRUE(panel->SpawnByName("Bed 0"));
  game.Frames(2);
  EXPECT_TRUE(World::instance->decorateMode);
  EXPECT_FALSE(World::instance->uiNoDecorate->activeSelf());
  game.Tap("DecorateButton");
  EXPECT_FALSE(World::instance->decorateMode);
  EXPECT_TRUE(World::instance->uiNoDecorate->activeSelf());
  // Leaving decoration mode keeps the bed that was placed.
  EXPECT_EQ(World::instance->beds.size(), 1u);
}

}  // namespace
}  // namespace Pelkin
