// The toy lifecycle in the real room, through a fixture toy with nothing of its own: walking in
// versus being dropped in, the jump and its sounds, the stay, the swipe out, the occupied toy,
// the cool-down per toy kind, who a contact hands over, and riders or toys that go away mid-ride.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "src/animals/animal_behaviour.h"
#include "src/app/game_driver.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/input/hover_feedback.h"
#include "tests/harness/room_animals.h"
#include "tests/src/care/bed_test_room.h"
#include "tests/src/toys/fixture_toy.h"

namespace Pelkin {
namespace {

using test::Played;
using test::PlayingOn;

// These tests drive the toy state machine, Empty to Equipping, Equipped, Removing, Removed and
// back to Empty, and watch what each step does to the animal's state, body and animation. An
// animal gets in by walking into the toy, by a drop, by a hand-built contact or by a direct
// EquipToy call. The fixture toys come from AddFixtureToy, which turns takeIn on, so the calls
// reach ToyBase. Frames must run between a cause and its check wherever the toy advances by time.
class ToyBaseTest : public test::BedTestRoom {
 protected:
  // Sends the animal walking from 2.5 units left of the toy straight through it.
  void WalkInto(AnimalBehaviour* a, const ToyBase* toy) {
    // Start, toy and destination share one depth, so the straight path from 2.5 units left to 6
    // units right must cross the body, which is 2 units wide. The destination is written after
    // SetState, so one chosen on entering the state would not survive.
    const eng::Vec3 t = toy->transform().position();
    a->transform().SetPosition({t.x - 2.5f, world->GetYFromZ(t.z), t.z});
    a->SetState(AnimalState::Walking);
    a->destination = {t.x + 6, t.z};
  }
  bool RunUntilToyState(const ToyBase* toy, ToyState s, double seconds = 5) {
    return game.RunUntil([toy, s] { return toy->state == s; }, seconds);
  }
  // Seconds of frames until `done` holds.
  double TimeUntil(const std::function<bool()>& done, double max = 5) {
    // The condition is tested before each frame, so one that already holds gives 0. A timeout
    // returns about `max` instead of failing, and the caller's own check on the time has to catch
    // it.
    double t = 0;
    while (!done() && t < max) {
      game.Frames(1);
      t += 1.0 / 60;
    }
    return t;
  }
};

TEST_F(ToyBaseTest, AWalkInSquatsJumpsInAParabolaPlaysAndJumpsOutAfterItsStay) {
  test::FixtureToy* toy = test::AddFixtureToy(ToyType::Slide, camX, 1);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 6, 1);
  game.Frames(1);
  WalkInto(cat, toy);
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Equipping));
  EXPECT_EQ(cat->state, AnimalState::InToy);
  EXPECT_EQ(cat->toy.Get(), toy);
  EXPECT_EQ(cat->activeToy.Get(), toy);
  // During the ride the toy places the animal itself, so physics must neither push it nor pull it
  // down. Both settings have to be given back when it leaves.
  EXPECT_TRUE(cat->rb->isKinematic);
  EXPECT_FALSE(cat->rb->useGravity);
  EXPECT_TRUE(toy->jump) << "it came by itself";
  EXPECT_EQ(toy->equipType, EquipType::Auto);
  EXPECT_EQ(toy->jumpState, AnimalJumpState::Start);
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), "Squat") << "it squats before take-off";
  EXPECT_FALSE(toy->hoverFeedback->canHover);
  // Cleared before take-off, so the counts of one jump and one drop sound below belong to the way
  // in alone.
  SoundController::ClearHistory();
  // A copy, because the end of the test compares the landing place with it after the whole ride.
  const eng::Vec3 floorPoint = toy->beginPos;
  EXPECT_NEAR(floorPoint.y, world->GetYFromZ(floorPoint.z), 1e-4f);

  ASSERT_TRUE(game.RunUntil([toy] { return toy->jumpState == AnimalJumpState::InAir; }, 2));
  // Two thirds of a second in the air, higher than the straight line on the way.
  float highest = -1e9f;
  // The lambda also samples the height once a frame. Equipped counts as landed too, in case the
  // End state is passed within a frame. The expected 2/3 second is 40 frames, and the tolerance of
  // 0.05 is three frames.
  const double flight = TimeUntil([&] {
    highest = std::fmax(highest, cat->transform().position().y);
    return toy->jumpState == AnimalJumpState::End || toy->state == ToyState::Equipped;
  });
  EXPECT_NEAR(flight, 2.0 / 3, 0.05);
  EXPECT_GT(highest, toy->SeatPosition().y + 1) << "the parabola rises above the seat";
  EXPECT_EQ(Played(Sounds::AnimalJump), 1u);
  EXPECT_EQ(Played(Sounds::AnimalDrop), 1u);
  EXPECT_EQ(toy->jumpsEnded, 1);
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Equipped, 2)) << "after the landing squat";
  EXPECT_TRUE(eng::ApproxEqual(cat->transform().position(), toy->SeatPosition()));
  EXPECT_FALSE(toy->touchArea->enabled()) << "taps now reach the rider";
  // Three emotions are accepted because any of them counts as enjoying the toy; the one found is
  // printed on failure.
  const std::string emotion = PlayingOn(*cat, AnimationTrack::Emotion);
  EXPECT_TRUE(emotion == "InLove" || emotion == "Happy" || emotion == "Surprise") << emotion;
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), "Idle");

  // Still playing after 4.8 seconds and leaving within the next 0.5 puts the stay between 4.8 and
  // 5.3 seconds.
  game.Seconds(4.8);
  EXPECT_EQ(toy->state, ToyState::Equipped);
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Removing, 0.5)) << "five seconds of play";
  EXPECT_EQ(toy->jumpState, AnimalJumpState::Start) << "squats before jumping out";
  SoundController::ClearHistory();
  // Removed lasts a single frame, so it has to be caught here before the next frame makes the toy
  // Empty.
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Removed, 3));
  EXPECT_EQ(Played(Sounds::AnimalJump), 1u);
  EXPECT_EQ(Played(Sounds::AnimalDrop), 1u);
  EXPECT_EQ(cat->state, AnimalState::Walking);
  EXPECT_NEAR(cat->transform().position().x, floorPoint.x, 0.1f) << "back where it got in";
  EXPECT_FALSE(cat->rb->isKinematic);
  EXPECT_TRUE(cat->rb->useGravity);
  EXPECT_EQ(cat->toy.Get(), nullptr);
  EXPECT_TRUE(toy->touchArea->enabled());
  EXPECT_TRUE(toy->hoverFeedback->canHover);
  game.Frames(1);
  EXPECT_EQ(toy->state, ToyState::Empty) << "free again on the next frame";

  // The cool-down is per toy kind: no slide for a while, a trampoline at once.
  test::FixtureToy* slide2 = test::AddFixtureToy(ToyType::Slide, camX + 5, 1);
  test::FixtureToy* trampoline = test::AddFixtureToy(ToyType::Trampoline, camX - 5, 1);
  EXPECT_FALSE(cat->CanUseObject(slide2->gameObject()));
  EXPECT_FALSE(cat->CanUseObject(toy->gameObject()));
  EXPECT_TRUE(cat->CanUseObject(trampoline->gameObject()));
  // Called directly with selfEquipped true, so the refusal is seen to come from EquipToy itself
  // and not only from a caller asking CanUseObject first.
  slide2->EquipToy(*cat, true);
  EXPECT_EQ(slide2->state, ToyState::Empty) << "refused while cooling down";
  EXPECT_EQ(cat->state, AnimalState::Walking);
  game.Seconds(cat->coolDownTimer->time + 0.1);
  EXPECT_TRUE(cat->CanUseObject(slide2->gameObject()));
}

TEST_F(ToyBaseTest, ADroppedAnimalJumpsStraightToTheSeatAndASecondOneDroppedOnTheTakenToyFalls) {
  test::FixtureToy* toy = test::AddFixtureToy(ToyType::Plane, camX, 1);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 3, 1);
  game.Frames(1);
  DropAt(cat, toy->SeatPosition());
  ASSERT_EQ(cat->state, AnimalState::InToy);
  EXPECT_EQ(toy->equipType, EquipType::Force);
  EXPECT_FALSE(toy->jump);
  EXPECT_NE(PlayingOn(*cat, AnimationTrack::Movement), "Squat") << "no take-off squat";
  EXPECT_EQ(toy->animationTrack, nullptr) << "nothing to wait for";
  game.Frames(1);
  EXPECT_NE(toy->jumpState, AnimalJumpState::Start) << "in the air at once";
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Equipped, 2));

  // The drop area reaches 1 unit to each side of the seat, so 0.3 to the right is still a hit. The
  // cow is turned away because the toy is taken, not because it missed.
  DropAt(cow, toy->SeatPosition() + eng::Vec3{0.3f, 0, 0});
  EXPECT_EQ(toy->animal.Get(), cat);
  EXPECT_TRUE(FallsAndWalks(cow)) << "the taken toy leaves it outside";
  EXPECT_NE(cow->state, AnimalState::InToy);
}

TEST_F(ToyBaseTest, ASwipeOnTheRiderSendsItStraightBackToTheFloorAndItKeepsOffThatKindAWhile) {
  test::FixtureToy* toy = test::AddFixtureToy(ToyType::Skate, camX, 1);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 6, 1);
  game.Frames(1);
  WalkInto(cat, toy);
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Equipped));
  const eng::Vec3 floorPoint = toy->beginPos;
  // The touch is aimed at the rider, 0.6 above its origin, since the toy's own touch area is off
  // while it is occupied.
  const eng::Vec2 at = Screen(cat->transform().position() + eng::Vec3{0, 0.6f, 0});
  GameDriver::Down(0, at);
  game.Frames(1);
  // The finger moves 160 screen units to the right and is held for five frames before it lifts, so
  // the input code sees down, move and up in separate frames.
  GameDriver::Move(0, at + eng::Vec2{160, 0});
  game.Frames(5);
  GameDriver::Up(0);
  game.Frames(1);
  EXPECT_EQ(toy->state, ToyState::Removing);
  EXPECT_FALSE(toy->jump) << "a swipe jumps at once";
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Empty, 2));
  EXPECT_EQ(cat->state, AnimalState::Walking);
  EXPECT_NEAR(cat->transform().position().x, floorPoint.x, 0.1f);
  EXPECT_FALSE(cat->CanUseObject(toy->gameObject()));
}

TEST_F(ToyBaseTest, AContactHandsOverOnlyAFreeAnimalToAFreeToy) {
  struct Case {
    AnimalState state;
    InteractionTypes interaction;
    bool taken;
  };
  // The last row walks like the first but carries a strong swipe, so the state alone does not
  // decide. The GetBackUp row shows that a drop does not block the handover.
  const std::vector<Case> cases = {
      {AnimalState::Walking, InteractionTypes::None, true},
      {AnimalState::GetBackUp, InteractionTypes::Drop, true},
      {AnimalState::Dragging, InteractionTypes::None, false},
      {AnimalState::InPod, InteractionTypes::None, false},
      {AnimalState::WaitingForFood, InteractionTypes::None, false},
      {AnimalState::Walking, InteractionTypes::StrongSwipe, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets its own toy and animal 10 units from the last, starting 100 units from the
    // camera, so no pair can touch another.
    test::FixtureToy* toy = test::AddFixtureToy(ToyType::Seesaw, camX + 100 + 10 * i, 1);
    AnimalBehaviour* a = Adult(static_cast<AnimalTypes>(i + 1), camX + 100 + 10 * i, 1);
    ++i;
    a->state = c.state;  // as if it were busy, without the entry actions
    a->interact_type = c.interaction;
    // The contact is built by hand and no frame runs before the checks, so the result depends on
    // the toy's rules and not on physics.
    eng::Collision contact{*a->myCollider.Get(), *toy->myCollider.Get(), {}, {}, {}};
    toy->OnCollisionEnter(contact);
    EXPECT_EQ(toy->state == ToyState::Equipping, c.taken) << AnimalStateName(c.state);
    if (c.taken) {
      EXPECT_EQ(toy->jump, c.state != AnimalState::GetBackUp) << "a falling animal does not squat";
    }
  }
}

TEST_F(ToyBaseTest, ARiderThatGoesAwayFreesTheToyAndAToyThatGoesAwayLetsItsRiderGo) {
  test::FixtureToy* toy = test::AddFixtureToy(ToyType::Treadmill, camX, 1);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 3, 1);
  game.Frames(1);
  DropAt(cat, toy->SeatPosition());
  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Equipped, 2));
  // `cat` must not be used after this. The toy has to notice by itself that its rider is gone.
  eng::GameObject::Destroy(&cat->gameObject());
  game.Frames(2);
  EXPECT_EQ(toy->state, ToyState::Empty);
  EXPECT_TRUE(toy->touchArea->enabled());
  EXPECT_TRUE(toy->hoverFeedback->canHover);

  // The same toy takes a second rider, which shows it was really freed.
  DropAt(cow, toy->SeatPosition());
  // Waits until the jump is well under way, so the toy is destroyed while its rider is in the air,
  // neither on the floor nor on the seat.
  ASSERT_TRUE(game.RunUntil([toy] { return toy->jumpState == AnimalJumpState::InAir && toy->jumpTime > 0.5f; }, 2));
  eng::GameObject::Destroy(&toy->gameObject());
  game.Frames(1);
  EXPECT_EQ(cow->state, AnimalState::Walking) << "mid-jump, given back at once";
  EXPECT_FALSE(cow->rb->isKinematic);
  EXPECT_TRUE(cow->rb->useGravity);
  EXPECT_TRUE(FallsAndWalks(cow));
  const eng::Vec3 p = cow->transform().position();
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.2f) << "on the floor";
}

TEST_F(ToyBaseTest, ARideSetsItsAnimalDownInsideTheWallsWhereverItGotIn) {
  test::FixtureToy* toy = test::AddFixtureToy(ToyType::Plane, world->roomWidthRight - 1.2f, 1);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX, 1);
  game.Frames(1);
  // The animal starts 3 units beyond the right wall and at depth 7, where it could not be set
  // down.
  cat->transform().SetPosition({world->roomWidthRight + 3, world->GetYFromZ(1) + 1, 7});
  cat->SetState(AnimalState::GetBackUp);
  toy->EquipToy(*cat, false);
  ASSERT_EQ(toy->state, ToyState::Equipping);
  // beginPos is the point the ride returns to, so it must already be valid when the ride begins.
  // Here x moves in by at least 4 units, from 3 outside the wall to 1 inside, and depth drops from
  // 7 to 3 or less.
  EXPECT_LE(toy->beginPos.x, world->roomWidthRight - 1);
  EXPECT_LE(toy->beginPos.z, 3);
  // The height must be taken from the corrected depth, since the floor's height changes with z.
  EXPECT_NEAR(toy->beginPos.y, world->GetYFromZ(toy->beginPos.z), 1e-4f);
}

}  // namespace
}  // namespace Pelkin
