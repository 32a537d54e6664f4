// The skateboard: one ride for an animal that got on by itself, five after a tap (each tap a trick
// on the next pass), rolling within the walls, and the rider getting off where the ride ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "src/animals/animation_list_skate.h"

#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_skate.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToySkateTest : public test::ToyTestRoom {
 protected:
  void WalkOnto(AnimalBehaviour* a, const ToyBase* toy) {
    const eng::Vec3 t = toy->transform().position();
    a->transform().SetPosition({t.x - 2.5f, world->GetYFromZ(t.z), t.z});
    a->SetState(AnimalState::Walking);
    a->destination = {t.x + 6, t.z};
  }
};

TEST_F(ToySkateTest, WithoutTapsTheRideEndsAfterOneCycleAndAfterATapFiveCyclesLater) {
  auto* s = Toy<ToySkate>(ToyType::Skate, camX);
  ASSERT_NE(s, nullptr);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 6, 1);
  game.Frames(1);
  WalkOnto(cat, s);
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Equipped, 5));
  EXPECT_EQ(s->equipType, EquipType::Auto);
  EXPECT_TRUE(s->riding);
  SoundController::ClearHistory();
  float left = 0, right = 0;
  double t = 0;
  while (s->state == ToyState::Equipped && t < 10) {
    game.Frames(1);
    t += 1.0 / 60;
    const float x = s->skateboard->transform().localPosition().x;
    left = std::fmin(left, x);
    right = std::fmax(right, x);
  }
  EXPECT_NEAR(t, s->ridePeriod, 0.1) << "one ride there and back";
  EXPECT_NEAR(left, -s->rideRange, 0.05f);
  EXPECT_NEAR(right, s->rideRange, 0.05f);
  EXPECT_GE(Played(Sounds::SkateboardRide), 2u) << "at each turn";
  EXPECT_EQ(s->state, ToyState::Removing);
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 2));

  // Dropped on and tapped: a trick on the next pass, and five rides from the tap.
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(s, cow));
  game.Seconds(1.5);
  TapRider(cow);
  EXPECT_GT(s->currentTrick, 0);
  SoundController::ClearHistory();
  ASSERT_TRUE(game.RunUntil([s] { return s->trickInAir > 0; }, 2));
  EXPECT_EQ(Played(Sounds::SkateboardJump), 1u);
  ASSERT_TRUE(game.RunUntil([s] { return s->trickInAir == 0; }, 2));
  EXPECT_EQ(s->currentTrick, 0) << "one trick a tap";
  t = 0;
  while (s->state == ToyState::Equipped && t < 20) {
    game.Frames(1);
    t += 1.0 / 60;
  }
  EXPECT_GT(t, 3.5 * s->ridePeriod) << "five rides from the tap";
  EXPECT_LT(t, 5.5 * s->ridePeriod);
  EXPECT_EQ(s->state, ToyState::Removing);
}

TEST_F(ToySkateTest, NearAWallTheBoardRollsOnlyAsFarAsTheWallAllows) {
  auto* s = Toy<ToySkate>(ToyType::Skate, world->roomWidthRight - 2.2f);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, world->roomWidthRight - 6, 1);
  game.Frames(1);
  s->EquipToy(*cat, false);
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Equipped, 3));
  float most = -1e9f;
  while (s->state == ToyState::Equipped) {
    game.Frames(1);
    most = std::fmax(most, cat->transform().position().x);
  }
  EXPECT_LE(most, world->roomWidthRight - 1.4f);
}

// The board's own skeleton: each pass from end to end plays its ride towards that side (the wheels
// rolling that way), a tap's trick lifts the board off the floor, and the board stands (Idle) once
// the ride is over.
TEST_F(ToySkateTest, TheWheelsRollWithEachPassAndStandWhenTheRideIsOver) {
  auto* s = Toy<ToySkate>(ToyType::Skate, camX);
  ASSERT_NE(s, nullptr);
  AnimationListSkate* list = s->animList.Get();
  ASSERT_NE(list, nullptr);
  eng::SkeletonAnimation* skel = list->skeleton.Get();
  ASSERT_TRUE(skel && skel->valid());
  eng::Bone* wheel = skel->skeleton()->FindBone("wheel_front");
  ASSERT_NE(wheel, nullptr);
  auto playing = [skel] {
    const eng::TrackEntry* e = skel->state()->GetCurrent(0);
    return e ? e->animationName() : std::string();
  };
  EXPECT_EQ(playing(), list->IdleRef);

  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(s, cow));
  TapRider(cow);
  std::vector<std::string> passes;
  float lifted = 0;
  while (s->state == ToyState::Equipped && passes.size() < 4) {
    const float before = wheel->rotation;
    const int dir = s->direction;
    game.Frames(1);
    if (passes.empty() || passes.back() != playing()) passes.push_back(playing());
    lifted = std::fmax(lifted, s->skateboard->transform().localPosition().y);
    // Rolling left turns the wheels anticlockwise (angles grow), right clockwise; a frame where the
    // direction changed may still show the end of the last pass.
    if (dir == s->direction && dir != 0 && wheel->rotation != before) {
      EXPECT_EQ(wheel->rotation > before, dir < 0) << playing();
    }
  }
  const std::vector<std::string> expected = {list->RideLeftRef, list->RideRightRef, list->RideLeftRef,
                                             list->RideRightRef};
  EXPECT_EQ(passes, expected);
  EXPECT_GT(lifted, 0.5f) << "the tap's trick jumps the board";

  ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 20));
  ASSERT_TRUE(game.RunUntil([s] { return !s->riding; }, 3));
  EXPECT_EQ(playing(), list->IdleRef) << "the board stands";
  const float still = wheel->rotation;
  game.Frames(30);
  EXPECT_FLOAT_EQ(wheel->rotation, still);
}

}  // namespace
}  // namespace Pelkin
