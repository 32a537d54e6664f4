// The seesaw: still with one rider (who still gets off in time, on either seat), tipping and
// throwing the riders in turn with two, and a tap with both seated making the next throw a
// somersault that grows with the throw and ends upright.
#include <gtest/gtest.h>

#include <cmath>

#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_seesaw.h"
#include "src/toys/toy_seesaw_base.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

// Seats two adults on a board with two ends and follows its tilt, whose turn it is and the thrown
// rider's height and lean. Each seat is a toy with its own state, while the board they share holds
// the angle, the side, the throw and the trick. A second rider starts the tipping, a throw sets
// midair, and landing clears it and passes the turn to the other end. A tap only queues a trick,
// so it must come before the throw that is to use it.
class ToySeesawTest : public test::ToyTestRoom {};

TEST_F(ToySeesawTest, WithOneRiderItStaysStillAndTheRiderGetsOffOnEitherSeat) {
  auto* board = Toy<ToySeesaw>(ToyType::Seesaw, camX);
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(board->pivotTransform->transform().localAngleZ(), -board->rotationLimit);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 4, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  // Each pass waits for its seat to be empty again, so the next rider is alone on the board too.
  for (int seat : {1, 0}) {
    ToySeesawBase* s = board->seats[seat].Get();
    AnimalBehaviour* a = seat == 1 ? cat : cow;
    ASSERT_TRUE(Ride(s, a)) << seat;
    game.Seconds(3);
    EXPECT_FLOAT_EQ(board->rot, -board->rotationLimit) << "one rider: still";
    EXPECT_FALSE(board->midair);
    // With the 3 seconds above, a lone rider has at most 5.5 seconds before it must start getting
    // off.
    ASSERT_TRUE(RunUntilToyState(s, ToyState::Removing, 2.5)) << "seat " << seat << " lets its lone rider go";
    ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 2));
  }
}

TEST_F(ToySeesawTest, TwoRidersAreThrownInTurnAndATapMakesTheNextThrowASomersault) {
  auto* board = Toy<ToySeesaw>(ToyType::Seesaw, camX);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 4, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(board->seats[0].Get(), cat));
  SoundController::ClearHistory();
  ASSERT_TRUE(Ride(board->seats[1].Get(), cow));
  EXPECT_EQ(board->Thrown(), board->seats[1].Get()) << "the right end rises first";
  const float before = board->rot;
  game.Frames(10);
  EXPECT_GT(board->rot, before) << "the second rider starts the tipping";

  ASSERT_TRUE(game.RunUntil([board] { return board->midair; }, 3));
  EXPECT_EQ(Played(Sounds::SeesawSwings), 1u);
  EXPECT_GE(Played(Sounds::AnimalJump), 1u);
  // Read once as the throw begins, because the seat moves with the board and would shift the base
  // the height is measured from.
  const float seatY = board->seats[1]->SeatPosition().y;
  float highest = 0;
  ASSERT_TRUE(game.RunUntil([&] {
    // The pivot lift is taken off so that only the height of the throw remains. It is sampled once
    // a frame, so the peak can fall between samples, hence the tolerance of 0.1.
    highest = std::fmax(highest, cow->transform().position().y - seatY - ToySeesawBase::kPivotLift);
    return !board->midair;
  }, 2));
  EXPECT_NEAR(highest, board->jumpHeight, 0.1f);
  EXPECT_EQ(board->side, -1) << "the other end's turn";
  EXPECT_EQ(board->Thrown(), board->seats[0].Get());
  EXPECT_NEAR(cat->transform().rotation().AngleZ(), 0, 1e-3f);

  // Both seated: a tap queues a somersault for the next throw (the cat's).
  TapRider(cat);
  // A zero here would let the spin checks below pass without any somersault.
  ASSERT_NE(board->queuedTrickRotation, 0);
  const float trick = board->queuedTrickRotation;
  ASSERT_TRUE(game.RunUntil([board] { return board->midair; }, 3));
  EXPECT_FLOAT_EQ(board->trickRotation, trick);
  ASSERT_TRUE(game.RunUntil([board] { return board->jumpTimer >= 0.5f; }, 1));
  // Uses the timer's actual value, as the wait may end a little past 0.5. A trick of 360 at
  // exactly 0.5 would give 180.
  EXPECT_NEAR(board->animalRotation, trick * board->jumpTimer, 1e-3f) << "the spin grows with the throw";
  ASSERT_TRUE(game.RunUntil([board] { return !board->midair; }, 1));
  EXPECT_NEAR(cat->transform().rotation().AngleZ(), 0, 1e-3f) << "upright on landing";
  EXPECT_EQ(board->side, 1);
}

}  // namespace
}  // namespace Pelkin
