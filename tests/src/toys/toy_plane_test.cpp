// The plane: parked for five seconds with an animal that climbed in, flying for ten from the drop
// or from the tap that started it, later taps only showing the touch effect.
#include <gtest/gtest.h>

#include "engine/anim/keyframe_animator.h"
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

}  // namespace
}  // namespace Pelkin
