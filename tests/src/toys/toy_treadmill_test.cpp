// The treadmill: an animal that walked on stands on the still belt; taps start it and speed it up
// to a smoking sprint, and the tap after that throws the animal off to the left and up, inside the
// room; a running belt lets its rider off only at the end of its stay, not on a swipe.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animation_list_treadmill.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_treadmill.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;
using test::PlayingOn;

class ToyTreadmillTest : public test::ToyTestRoom {
 protected:
  void WalkOnto(AnimalBehaviour* a, const ToyBase* toy) {
    const eng::Vec3 t = toy->transform().position();
    a->transform().SetPosition({t.x - 2.8f, world->GetYFromZ(t.z), t.z});
    a->SetState(AnimalState::Walking);
    a->destination = {t.x + 6, t.z};
  }
};

TEST_F(ToyTreadmillTest, TapsStartItAndSpeedItUpUntilTheFifthThrowsTheWalkerOffToTheLeft) {
  // Near the left wall, so the throw would reach it.
  auto* t = Toy<ToyTreadmill>(ToyType::Treadmill, 4 - world->roomWidthLeft);
  ASSERT_NE(t, nullptr);
  world->MoveCameraTo(t->transform().position().x);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, t->transform().position().x - 2.8f, 1);
  game.Frames(1);
  WalkOnto(cat, t);
  ASSERT_TRUE(RunUntilToyState(t, ToyState::Equipped, 5));
  EXPECT_EQ(t->equipType, EquipType::Auto);
  EXPECT_FALSE(t->running) << "it stands on the still belt";

  struct Step {
    int clicks;
    float beltScale;
    const char* movement;
    bool maxSpeed;
  };
  const Step steps[] = {{1, 1, "WalkRight", false}, {2, 2.1f, "WalkRight", false}, {3, 2, "GalopRun", false},
                        {4, 2, "GalopRun", true}};
  SoundController::ClearHistory();
  for (const Step& s : steps) {
    TapRider(cat);
    EXPECT_EQ(t->clickCounter, s.clicks);
    EXPECT_TRUE(t->running);
    EXPECT_NEAR(t->beltTimeScale(), s.beltScale, 1e-3f) << s.clicks;
    EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), s.movement) << s.clicks;
    EXPECT_EQ(t->isMaxSpeed, s.maxSpeed) << s.clicks;
  }
  EXPECT_EQ(Played(Sounds::TreadmillTurnOn), 4u);
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Emotion), "TongueEyes");
  EXPECT_TRUE(t->smoking);

  SoundController::ClearHistory();
  const float startX = cat->transform().position().x;
  TapRider(cat);
  EXPECT_EQ(Played(Sounds::TreadmillBreakdown), 1u);
  EXPECT_EQ(cat->state, AnimalState::PhysicsTakeOver);
  EXPECT_NE(t->state, ToyState::Equipped);
  EXPECT_FALSE(t->smoking);
  game.Frames(1);
  EXPECT_EQ(t->state, ToyState::Empty) << "free again on the next frame";
  game.Frames(10);
  EXPECT_LT(cat->transform().position().x, startX - 0.5f) << "thrown to the left";
  ASSERT_TRUE(game.RunUntil([cat] { return cat->state == AnimalState::Walking; }, 8));
  const eng::Vec3 p = cat->transform().position();
  EXPECT_GT(p.x, 1 - world->roomWidthLeft) << "inside the wall";
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.3f) << "back on the floor";
}

TEST_F(ToyTreadmillTest, ARunningBeltKeepsItsRiderUntilTheEndOfItsStay) {
  auto* t = Toy<ToyTreadmill>(ToyType::Treadmill, camX);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(t, cat));
  EXPECT_EQ(t->equipType, EquipType::Force);
  EXPECT_TRUE(t->running) << "a drop starts it";
  EXPECT_EQ(t->clickCounter, 1);
  SwipeRider(cat);
  EXPECT_EQ(t->state, ToyState::Equipped) << "a swipe does not stop it";
  game.Seconds(4.6);
  EXPECT_EQ(t->state, ToyState::Equipped);
  ASSERT_TRUE(RunUntilToyState(t, ToyState::Removing, 1.5)) << "at the end of the stay and of a belt cycle";
  ASSERT_TRUE(RunUntilToyState(t, ToyState::Empty, 2));
  EXPECT_FALSE(t->running);
  EXPECT_EQ(cat->state, AnimalState::Walking);
}

// The treadmill's own skeleton: the belt stands while idle, runs once started, runs faster with
// each speed step (the belt's stripes cover more ground a second) and goes crazy at top speed.
TEST_F(ToyTreadmillTest, TheBeltRunsFasterWithEachStepOfSpeed) {
  auto* t = Toy<ToyTreadmill>(ToyType::Treadmill, camX);
  ASSERT_NE(t, nullptr);
  AnimationListTreadmill* list = t->animList.Get();
  ASSERT_NE(list, nullptr);
  eng::SkeletonAnimation* skel = list->skeleton.Get();
  ASSERT_TRUE(skel && skel->valid());
  eng::Bone* roller = skel->skeleton()->FindBone("roller_front");
  ASSERT_NE(roller, nullptr);
  auto playing = [skel] {
    const eng::TrackEntry* e = skel->state()->GetCurrent(0);
    return e ? e->animationName() : std::string();
  };
  // Degrees the roller turns over half a second (it turns backwards as the belt runs left).
  auto turned = [&] {
    float total = 0, last = roller->rotation;
    for (int i = 0; i < 30; ++i) {
      game.Frames(1);
      float d = last - roller->rotation;
      while (d < -180) d += 360;
      while (d > 180) d -= 360;
      total += d;
      last = roller->rotation;
    }
    return total;
  };
  EXPECT_EQ(playing(), list->IdleRef);
  EXPECT_FLOAT_EQ(turned(), 0) << "the belt stands";

  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 6, 1);
  game.Frames(1);
  WalkOnto(cat, t);
  ASSERT_TRUE(RunUntilToyState(t, ToyState::Equipped, 5));
  EXPECT_EQ(playing(), list->IdleRef) << "a walker stands on the still belt";
  float before = 0;
  for (int step = 1; step <= 3; ++step) {
    TapRider(cat);
    game.Frames(30);  // RunCrazy comes in at the end of the cycle it was queued in
    const float now = turned();
    EXPECT_GT(now, before + 20) << "step " << step;
    EXPECT_EQ(playing(), step < 3 ? list->RunNormalRef : list->RunCrazyRef) << "step " << step;
    before = now;
  }
}

}  // namespace
}  // namespace Pelkin
