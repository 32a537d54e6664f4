// The room cannon: loaded until fired, aimed by a drag with the dotted preview, the animal fired
// as a body that lands inside the room, and its cool-down against cannons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "src/animals/animal_behaviour.h"
#include "src/care/cool_down_timer.h"
#include "src/toys/toy_cannon.h"
#include "src/toys/toy_loose_body.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

class ToyCannonTest : public test::ToyTestRoom {
 protected:
  ToyCannon* Loaded(float x) {
    auto* c = Toy<ToyCannon>(ToyType::Cannon, x);
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    a = Adult(AnimalTypes::puppy, x - 3, 1);
    game.Frames(1);
    EXPECT_TRUE(Ride(c, a));
    return c;
  }
  eng::Vec2 OnAnimal() const { return Screen(a->transform().position() + eng::Vec3{0, 0.3f, 0}); }
  // Lands on the floor within the walls, never having left the room.
  bool LandsInside() {
    bool inside = true;
    const bool landed = game.RunUntil([&] {
      const eng::Vec3 p = a->transform().position();
      inside = inside && !ToyLooseBody::OutsideRoom(p);
      return a->state == AnimalState::Walking;
    }, 6);
    const eng::Vec3 p = a->transform().position();
    return landed && inside && std::fabs(p.y - world->GetYFromZ(p.z)) < 0.3f;
  }
  AnimalBehaviour* a = nullptr;
};

TEST_F(ToyCannonTest, ALoadedCannonKeepsItsAnimalUntilReleasedAndAReleaseWithoutMovingFiresAlongTheBarrel) {
  ToyCannon* c = Loaded(camX);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->cannonState, CannonStates::Ready);
  c->BeginRemove();  // what a swipe on the rider asks for
  game.Seconds(20);
  EXPECT_EQ(c->state, ToyState::Equipped) << "neither the stay timer nor a swipe unloads it";
  EXPECT_EQ(a->state, AnimalState::InToy);
  GameDriver::Down(0, OnAnimal());
  game.Frames(1);
  EXPECT_TRUE(c->dragging);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(c->cannonState, CannonStates::Idle);
  EXPECT_NE(c->state, ToyState::Equipped);
  EXPECT_EQ(a->state, AnimalState::MidAir);
  EXPECT_NEAR(c->BarrelAngle(), 0.5f, 0.3f) << "an upright barrel is nudged so the shot is never straight down on itself";
  EXPECT_GT(a->rb->velocity().y, 3.0f) << "fired upwards";
  EXPECT_TRUE(LandsInside());
}

TEST_F(ToyCannonTest, DraggingAimsTheBarrelWithinItsLimitsShowsThePreviewAndFiresThatWay) {
  ToyCannon* c = Loaded(camX);
  ASSERT_NE(c, nullptr);
  const float x0 = a->transform().position().x;
  GameDriver::Down(0, OnAnimal());
  game.Frames(1);
  // Far to the right and barely up: the barrel leans as far as it may, about 51 degrees.
  GameDriver::Move(0, Screen(c->transform().position() + eng::Vec3{6, 0.8f, 0}));
  game.Seconds(1);
  EXPECT_NEAR(c->BarrelAngle(), -std::atan2(1.0f, 0.8f) * eng::kRad2Deg, 1.5f);
  int dots = 0;
  for (const auto& d : c->previewDots) dots += d->activeSelf() ? 1 : 0;
  EXPECT_GE(dots, 3);
  // The first dot lies along the barrel, to the right of the mouth.
  EXPECT_GT(c->previewDots[0]->transform().position().x, c->MuzzlePoint().x);
  GameDriver::Up(0);
  game.Frames(2);
  for (const auto& d : c->previewDots) EXPECT_FALSE(d->activeSelf());
  EXPECT_GT(a->rb->velocity().x, 2.0f);
  EXPECT_TRUE(LandsInside());
  EXPECT_GT(a->transform().position().x, x0 + 1);
}

TEST_F(ToyCannonTest, AnAnimalFiredAtTheWallLandsInsideTheRoomAndMayNotReenterUntilItsCoolDownEnds) {
  const float x = world->roomWidthRight - 2.5f;
  world->MoveCameraTo(x);
  game.Frames(1);
  ToyCannon* c = Loaded(x);
  ASSERT_NE(c, nullptr);
  c->shootForce *= 3;  // as hard as a template could make it
  GameDriver::Down(0, OnAnimal());
  game.Frames(1);
  GameDriver::Move(0, Screen(c->transform().position() + eng::Vec3{3, 1, 0}));
  game.Seconds(0.5);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(a->state, AnimalState::MidAir);
  EXPECT_FALSE(a->coolDownTimer->IsCoolDownCompleteForObject(&c->gameObject())) << "no cannon for a while";
  EXPECT_TRUE(LandsInside());
  game.Seconds(a->coolDownTimer->time + 0.2);
  EXPECT_TRUE(a->coolDownTimer->IsCoolDownCompleteForObject(&c->gameObject()));
  a->SetState(AnimalState::Walking);
  c->EquipToy(*a, true);
  game.Frames(1);
  EXPECT_NE(c->state, ToyState::Empty) << "back in once the cool-down is over";
}

}  // namespace
}  // namespace Pelkin
