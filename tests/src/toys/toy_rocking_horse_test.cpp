// The rocking horse: rocking while ridden, a tap on the rider doubling the swing for a second,
// restarting the stay and keeping the horse rocking for five seconds, also after the rider left.
#include <gtest/gtest.h>

#include <cmath>

#include "src/animals/animal_behaviour.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/input/hover_feedback.h"
#include "src/toys/toy_rocking_horse.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToyRockingHorseTest : public test::ToyTestRoom {
 protected:
  // The widest lean over the next `seconds`.
  float Amplitude(ToyRockingHorse* h, double seconds) {
    float most = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      game.Frames(1);
      most = std::fmax(most, std::fabs(h->pivotTransform->transform().localAngleZ()));
    }
    return most;
  }
};

TEST_F(ToyRockingHorseTest, ItRocksWhileRiddenAndATapDoublesItRestartsTheStayAndKeepsItRockingAfterTheRiderLeft) {
  auto* h = Toy<ToyRockingHorse>(ToyType::RockingHorse, camX);
  ASSERT_NE(h, nullptr);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Seconds(1);
  EXPECT_NEAR(h->pivotTransform->transform().localAngleZ(), ToyRockingHorse::kRestAngle, 0.5f) << "leans back at rest";

  // A tap on the empty horse only makes it swell.
  game.TapAt(Screen(h->transform().position() + eng::Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(h->touchTimer, 0);
  EXPECT_TRUE(h->hoverFeedback->hoveringTouch || h->hoverFeedback->animationTime > 0);

  SoundController::ClearHistory();
  ASSERT_TRUE(Ride(h, cat));
  EXPECT_TRUE(h->rocking);
  const float plain = Amplitude(h, 4);
  EXPECT_GT(plain, 18);
  EXPECT_LT(plain, 26);
  EXPECT_GE(Played(Sounds::RockingHorseBack), 1u);
  EXPECT_GE(Played(Sounds::RockingHorseForth), 1u);
  EXPECT_NEAR(cat->transform().position().x, h->SeatPosition().x, 1e-3f) << "on the saddle as it rocks";
  EXPECT_NEAR(cat->transform().rotation().AngleZ(), h->SeatAngle(), 0.5f);

  TapRider(cat);
  EXPECT_LT(h->equipedTimer, 0.05f) << "the stay starts again";
  EXPECT_FLOAT_EQ(h->rotationMultiplierMultiplier, 2);
  EXPECT_GT(Amplitude(h, 1), plain * 1.4f) << "twice as far for a second";
  EXPECT_FLOAT_EQ(h->rotationMultiplierMultiplier, 1);
  game.Seconds(3.5);
  EXPECT_EQ(h->state, ToyState::Equipped) << "five seconds from the tap";
  EXPECT_TRUE(h->rocking);
  ASSERT_TRUE(RunUntilToyState(h, ToyState::Removing, 1));

  // Tapped, then swiped off at once: the horse rocks on for the five seconds of the tap.
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 3, 1);
  ASSERT_TRUE(RunUntilToyState(h, ToyState::Empty, 2));
  ASSERT_TRUE(Ride(h, cow));
  TapRider(cow);
  SwipeRider(cow);
  EXPECT_EQ(h->state, ToyState::Removing);
  EXPECT_FALSE(h->rocking);
  ASSERT_TRUE(RunUntilToyState(h, ToyState::Empty, 2));
  EXPECT_GT(Amplitude(h, 2), 18) << "still rocking without a rider";
  game.Seconds(3.5);
  EXPECT_NEAR(h->pivotTransform->transform().localAngleZ(), ToyRockingHorse::kRestAngle, 0.5f) << "settles after the five seconds";
}

}  // namespace
}  // namespace Pelkin
