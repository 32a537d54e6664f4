// The trampoline: five bounces without taps, a tap's trick restarting the count, and the half
// turn that the next bounce always completes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/keyframe_animator.h"
#include "src/animals/animal_behaviour.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_trampoline.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToyTrampolineTest : public test::ToyTestRoom {
 protected:
  // Frames until the next bounce begins (the phase wraps round).
  bool NextBounce(ToyTrampoline* t) {
    // The wrap shows as a phase lower than the one read on the poll before, say 0.95 and then
    // 0.03, so the last reading is captured by reference and updated on every poll. Leaving
    // Equipped also ends the wait and returns true, which means a caller that needs a real bounce
    // must check the state afterwards. False means that two seconds passed with neither.
    float last = t->jumpAnimPhase;
    return game.RunUntil(
        [t, &last] {
          const bool wrapped = t->jumpAnimPhase < last || t->state != ToyState::Equipped;
          last = t->jumpAnimPhase;
          return wrapped;
        },
        2);
  }
};

TEST_F(ToyTrampolineTest, WithoutTapsItBouncesFiveTimesAndATapMakesATrickAndRestartsTheCount) {
  auto* t = Toy<ToyTrampoline>(ToyType::Trampoline, camX);
  ASSERT_NE(t, nullptr);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Frames(1);
  SoundController::ClearHistory();
  ASSERT_TRUE(Ride(t, cat));
  EXPECT_EQ(Played(Sounds::TrampolineHit), 1u) << "the first bounce starts as it lands";
  EXPECT_EQ(t->animator->currentStateName(), "bounce");
  int bounces = 1;
  float highest = -1e9f;
  // Counting starts at 1 because the first bounce has already begun when Ride returns. Four more
  // wraps raise it to 5, and the wrap or state change after that finds the rider being removed, so
  // it is not counted. The limit of 10 ends the loop if the rider never leaves.
  while (t->state == ToyState::Equipped && bounces < 10) {
    // The condition also does the measuring: each poll keeps the greatest height until the phase
    // passes 0.9, just short of the wrap that NextBounce then waits for.
    game.RunUntil([&] {
      highest = std::fmax(highest, cat->transform().position().y);
      return t->jumpAnimPhase > 0.9f || t->state != ToyState::Equipped;
    }, 2);
    ASSERT_TRUE(NextBounce(t));
    if (t->state == ToyState::Equipped) ++bounces;
  }
  EXPECT_EQ(bounces, 5);
  EXPECT_EQ(t->state, ToyState::Removing);
  EXPECT_NEAR(highest, t->SeatPosition().y + ToyTrampoline::kPivotLift + t->trampolineJumpHeight, 0.05f);
  ASSERT_TRUE(RunUntilToyState(t, ToyState::Empty, 3));
  EXPECT_EQ(cat->state, AnimalState::Walking);
  EXPECT_TRUE(cat->gameObject().children().front()->transform().localPosition() == eng::Vec3{})
      << "pivot back on its feet";

  // With a tap every few bounces the rider stays on; each trick spins and flies higher.
  game.Seconds(cat->coolDownTimer->time + 0.1);
  ASSERT_TRUE(Ride(t, cat));
  // Four rounds of three bounces make twelve, past the five that an untapped ride lasts, so the
  // rider can only still be on if each tap restarted the count.
  for (int i = 0; i < 4; ++i) {
    TapRider(cat);
    EXPECT_NE(t->bonusAction, BonusAction::None);
    // Cleared between the tap and the bounce, so the single cheer counted below comes from the
    // start of the trick and not from the tap.
    SoundController::ClearHistory();
    ASSERT_TRUE(NextBounce(t));
    EXPECT_TRUE(t->rotate);
    EXPECT_FLOAT_EQ(t->finalJumpHeight, t->trampolineJumpHeight + t->bonusJumpHeight);
    EXPECT_EQ(Played(Sounds::AnimalYaaYY), 1u);
    ASSERT_TRUE(NextBounce(t));
    ASSERT_TRUE(NextBounce(t));
  }
  EXPECT_EQ(t->state, ToyState::Equipped) << "twelve bounces and still on";
}

TEST_F(ToyTrampolineTest, AHalfTurnLeavesTheRiderUpsideDownAndTheNextBounceCompletesIt) {
  auto* t = Toy<ToyTrampoline>(ToyType::Trampoline, camX);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(t, cat));
  // Set directly, so the trick is a half turn whatever a tap would have chosen. It stays pending
  // until the next bounce begins.
  t->bonusAction = BonusAction::Rotate180;
  ASSERT_TRUE(NextBounce(t));
  EXPECT_FLOAT_EQ(t->bonusRotation, 180);
  EXPECT_EQ(t->jumpCounter, 1) << "a trick restarts the count";
  ASSERT_TRUE(NextBounce(t));
  // A half turn may read as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::fabs(cat->transform().rotation().AngleZ()), 180, 2) << "upside down after the half turn";
  EXPECT_TRUE(t->rotate) << "the next bounce is a trick too, whatever was tapped";
  // The completing bounce starts at -180 and ends at 0. With no previous action left over, the
  // bounce after it is a plain one.
  EXPECT_FLOAT_EQ(t->currentRotation, -180);
  EXPECT_EQ(t->prevBonusAction, BonusAction::None);
  ASSERT_TRUE(NextBounce(t));
  EXPECT_NEAR(cat->transform().rotation().AngleZ(), 0, 2) << "upright again";
  EXPECT_FALSE(t->rotate);
}

}  // namespace
}  // namespace Pelkin
