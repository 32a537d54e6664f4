// The slide: down the chute under 2D physics, sliding or tumbling, off where the rider lands on
// the ground at the foot (no jump), upright and back on 3D physics; a swipe ends it at once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/templates.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/collider_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_slide.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToySlideTest : public test::ToyTestRoom {};

TEST_F(ToySlideTest, TheRiderGoesDownTheChuteAndGetsOffWhereItLandsUprightOnTheFloor) {
  auto* s = Toy<ToySlide>(ToyType::Slide, camX - 1);
  ASSERT_NE(s, nullptr);
  world->matchingMachineUnlocked = true;  // the machine's gift box would drop onto the chute with the second adult
  int slides = 0, tumbles = 0;
  for (int ride = 0; ride < 4; ++ride) {
    AnimalBehaviour* a = Adult(static_cast<AnimalTypes>(ride + 1), camX - 5, 1);
    game.Frames(1);
    SoundController::ClearHistory();
    // A new adult may bring gift boxes; they stand elsewhere (one on the chute is the next test's).
    for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll({s->transform().position().x, 1.5f}, 4))
      if (c->gameObject().name == "Giftbox") c->gameObject().transform().SetPosition({-40, 0, 1});
    ASSERT_TRUE(Ride(s, a)) << ride;
    ASSERT_EQ(s->animal.Get(), a);
    (s->slide ? slides : tumbles) += 1;
    EXPECT_TRUE(a->physics2D);
    ASSERT_NE(a->rb2d.Get(), nullptr);
    EXPECT_EQ(Played(s->slide ? Sounds::SlideDown : Sounds::ToySlideRoll), 1u);
    const float top = a->transform().position().y;
    ASSERT_TRUE(RunUntilToyState(s, ToyState::Removed, 6)) << "lands at the foot, ride " << ride;
    EXPECT_LT(s->equipedTimer, ToySlide::kMaxRideSeconds) << "by landing, not by the time limit";
    const eng::Vec3 p = a->transform().position();
    EXPECT_GT(p.x, s->transform().position().x + 1) << "at the foot of the chute, to the right";
    EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.05f);
    EXPECT_LT(p.y, top - 1.5f);
    EXPECT_EQ(a->state, AnimalState::Walking);
    EXPECT_NEAR(a->transform().rotation().AngleZ(), 0, 0.5f) << "upright, however it tumbled";
    game.Frames(2);
    EXPECT_FALSE(a->physics2D);
    EXPECT_NE(a->rb.Get(), nullptr) << "back on its 3D body";
    EXPECT_EQ(a->rb2d.Get(), nullptr);
    EXPECT_EQ(s->state, ToyState::Empty);
    eng::GameObject::Destroy(&a->gameObject());  // out of the way of the next rides
  }
  EXPECT_GT(slides + tumbles, 0);
}

TEST_F(ToySlideTest, ARiderHeldUpOnTheChuteGetsOffWhereItIs) {
  auto* s = Toy<ToySlide>(ToyType::Slide, camX);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 4, 1);
  game.Frames(1);
  // Something solid on the chute: a gift box.
  eng::GameObject* box = eng::Templates::Create("Giftbox", {camX + 0.6f, s->transform().position().y + 1.2f, 1},
                                                world->gameParent.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Ride(s, a));
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 3)) << "never stuck on the slide";
  const eng::Vec3 p = a->transform().position();
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.1f) << "set down on the floor below";
  EXPECT_EQ(a->state, AnimalState::Walking);
}

TEST_F(ToySlideTest, ASwipeEndsTheRideWhereTheRiderIs) {
  auto* s = Toy<ToySlide>(ToyType::Slide, camX);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(s, a));
  game.Frames(6);
  SwipeRider(a);
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 0.2)) << "at once, no jump";
  const eng::Vec3 p = a->transform().position();
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.1f) << "set down on the floor below";
  EXPECT_EQ(a->state, AnimalState::Walking);
}

}  // namespace
}  // namespace Pelkin
