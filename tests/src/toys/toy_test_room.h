#pragma once
// The real room with helpers for the toy tests: a toy from its template, a rider dropped on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/templates.h"
#include "src/app/game_driver.h"
#include "src/toys/toy_base.h"
#include "tests/src/care/bed_test_room.h"

namespace Pelkin::test {

class ToyTestRoom : public BedTestRoom {
 protected:
  // The toy of `type` from its template at (x, floor, z), started.
  template <class T>
  T* Toy(ToyType type, float x, float z = 1) {
    eng::GameObject* o = eng::Templates::Create("Toy" + std::string(ToyTypeName(type)), {x, world->GetYFromZ(z), z},
                                                world->gameParent.Get());
    EXPECT_NE(o, nullptr);
    if (!o) return nullptr;
    world->toys.emplace_back(o);
    game.Frames(1);
    return o->GetComponent<T>();
  }
  // Drops the animal on the toy's seat and waits until it sits.
  bool Ride(ToyBase* toy, AnimalBehaviour* a) {
    DropAt(a, toy->SeatPosition());
    return game.RunUntil([toy] { return toy->state == ToyState::Equipped; }, 3);
  }
  bool RunUntilToyState(const ToyBase* toy, ToyState s, double seconds = 5) {
    return game.RunUntil([toy, s] { return toy->state == s; }, seconds);
  }
  // A quick stroke across the rider.
  void SwipeRider(const AnimalBehaviour* a) {
    const eng::Vec2 at = Screen(a->transform().position() + eng::Vec3{0, 0.3f, 0});
    GameDriver::Down(0, at);
    game.Frames(1);
    GameDriver::Move(0, at + eng::Vec2{160, 0});
    game.Frames(5);
    GameDriver::Up(0);
    game.Frames(1);
  }
  // A tap on the rider, which hands it to its toy.
  void TapRider(const AnimalBehaviour* a) { game.TapAt(Screen(a->transform().position() + eng::Vec3{0, 0.3f, 0})); }
};

}  // namespace Pelkin::test
