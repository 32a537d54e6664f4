// The plane: parked for five seconds with an animal that climbed in, flying for ten from the drop
// or from the tap that started it, later taps only showing the touch effect.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/keyframe_animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_plane.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToyPlaneTest : public test::ToyTestRoom {
 protected:
  void WalkInto(AnimalBehaviour* a, const ToyBase* toy) {
    const eng::Vec3 t = toy->transform().position();
    a->transform().SetPosition({t.x - 2.8f, world->GetYFromZ(t.z), t.z});
    a->SetState(AnimalState::Walking);
    a->destination = {t.x + 6, t.z};
  }
  // Seconds from now until the toy starts letting its rider go.
  double StayLeft(const ToyBase* toy) {
    double t = 0;
    while (toy->state == ToyState::Equipped && t < 20) {
      game.Frames(1);
      t += 1.0 / 60;
    }
    return t;
  }
};

TEST_F(ToyPlaneTest, ItFliesOnlyWhenThePlayerStartsItAndForTenSecondsFromThen) {
  auto* p = Toy<ToyPlane>(ToyType::Plane, camX);
  ASSERT_NE(p, nullptr);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 6, 1);
  game.Frames(1);
  WalkInto(cat, p);
  ASSERT_TRUE(RunUntilToyState(p, ToyState::Equipped, 5));
  EXPECT_FALSE(p->flying) << "an animal that climbed in sits in the parked plane";
  EXPECT_FLOAT_EQ(p->timeInToy, 5);
  EXPECT_EQ(p->animator->currentStateName(), "empty");
  game.Seconds(2);
  SoundController::ClearHistory();
  TapRider(cat);
  EXPECT_TRUE(p->flying);
  EXPECT_EQ(p->animator->currentStateName(), "fly");
  EXPECT_TRUE(p->fxNote1->isEmitting());
  EXPECT_EQ(Played(Sounds::Plane), 1u);
  game.Seconds(3);
  TapRider(cat);
  EXPECT_EQ(Played(Sounds::Plane), 1u) << "a later tap only shows the touch effect";
  EXPECT_NEAR(StayLeft(p) + 3 + 2.0 / 60, 10, 0.1) << "ten seconds from the tap that started it";
  ASSERT_TRUE(RunUntilToyState(p, ToyState::Empty, 3));
  EXPECT_FALSE(p->flying);
  EXPECT_FALSE(p->fxNote1->isEmitting());

  // Dropped in: it flies at once, for ten seconds.
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(p, cow));
  EXPECT_TRUE(p->flying);
  EXPECT_NEAR(StayLeft(p), 10, 0.1);
}

// The plane's own skeleton: the propeller stands still while parked and spins (its blades sweep
// narrow and wide) while it flies.
TEST_F(ToyPlaneTest, ItsPropellerSpinsOnlyWhileItFlies) {
  auto* p = Toy<ToyPlane>(ToyType::Plane, camX);
  ASSERT_NE(p, nullptr);
  eng::SkeletonAnimation* skel = p->skeletonObject.Get();
  ASSERT_TRUE(skel && skel->valid());
  eng::Bone* propeller = skel->skeleton()->FindBone("propeller");
  ASSERT_NE(propeller, nullptr);
  auto playing = [skel] {
    const eng::TrackEntry* e = skel->state()->GetCurrent(0);
    return e ? e->animationName() : std::string();
  };
  // The narrowest the propeller gets over a second.
  auto narrowest = [&] {
    float least = 1;
    for (int i = 0; i < 60; ++i) {
      game.Frames(1);
      least = std::min(least, propeller->scaleY);
    }
    return least;
  };
  EXPECT_EQ(playing(), p->skeletonPlaneIdle);
  EXPECT_FLOAT_EQ(narrowest(), 1) << "parked: the propeller stands";

  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(p, cow));
  ASSERT_TRUE(p->flying);
  EXPECT_EQ(playing(), p->skeletonPlaneEquiped);
  EXPECT_LT(narrowest(), 0.5f) << "flying: the propeller spins";
  ASSERT_TRUE(RunUntilToyState(p, ToyState::Empty, 14));
  EXPECT_EQ(playing(), p->skeletonPlaneIdle);
  EXPECT_FLOAT_EQ(narrowest(), 1);
}

}  // namespace
}  // namespace Pelkin
