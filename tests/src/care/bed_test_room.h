#pragma once
// The real room, entered and ready, with helpers to put grown animals and beds into it and to
// carry an animal somewhere with a finger. Shared by the bed and release-rule tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/app/game_driver.h"
#include "src/care/bed_behaviour.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin::test {

class BedTestRoom : public ::testing::Test {
 protected:
  void SetUp() override { EnterRoom(); }

  void EnterRoom() {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    for (const auto& b : world->babyAnimals) b->transform().SetPosition({-50, 0, 1});  // the first egg, out of the way
    camX = world->gameCamera->transform().position().x;
  }

  // A grown animal of a new id, seen before (no greeting), standing still at (x, z).
  AnimalBehaviour* Adult(AnimalTypes kind, float x, float z, AnimalLifeTypes stage = AnimalLifeTypes::Adult) {
    AnimalBehaviour* a = test::AddGrownAnimal(kind, x, z, stage);
    if (a) a->waitTime = 1000;
    return a;
  }
  // A bed of `kind` at (x, z), started.
  BedBehaviour* Bed(int kind, float x, float z) {
    eng::GameObject* o =
        eng::Templates::Create("Bed" + std::to_string(kind), {x, world->GetYFromZ(z), z}, world->gameParent.Get());
    EXPECT_NE(o, nullptr);
    world->beds.emplace_back(o);
    game.Frames(1);
    return o ? o->GetComponent<BedBehaviour>() : nullptr;
  }
  eng::Vec2 Screen(eng::Vec3 p) const { return world->gameCamera->WorldToScreen(p); }
  // Picks the animal up, carries it until the finger is over `at`, and lets go.
  void DropAt(AnimalBehaviour* a, eng::Vec3 at) {
    GameDriver::Down(0, Screen(a->transform().position() + eng::Vec3{0, 0.6f, 0}));
    game.Frames(1);
    ASSERT_EQ(a->state, AnimalState::Dragging);
    GameDriver::Move(0, Screen(at));
    game.Frames(12);
    GameDriver::Up(0);
    game.Frames(2);
  }
  bool RunUntilBedState(AnimalBehaviour* a, AnimalBedState s, double seconds = 3) {
    return game.RunUntil([a, s] { return a->animalBedState == s; }, seconds);
  }
  // Lands and walks on, back under the room's game parent.
  bool FallsAndWalks(AnimalBehaviour* a) {
    return game.RunUntil([a] { return a->state == AnimalState::Walking; }, 5) &&
           a->gameObject().parent() == world->gameParent.Get();
  }

  GameHarness game;
  World* world = nullptr;
  float camX = 0;
};

}  // namespace Pelkin::test
