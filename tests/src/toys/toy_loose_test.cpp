// The loose toys: the ball, the owl and the box picked up, dragged and thrown; the ball's pull on
// the animals near it; the box riding an animal's head; bodies that leave the room put back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_behaviour.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/toys/toy_ball.h"
#include "src/toys/toy_box.h"
#include "src/toys/toy_owl.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

// Shared helpers that drive a toy through the pointer, so pick-up, drag and release run as they do
// in play instead of being set on the body directly.
class ToyLooseTest : public test::ToyTestRoom {
 protected:
  template <class T>
  T* Loose(ToyType type, float x, float z = 1) {
    T* t = Toy<T>(type, x, z);
    if (t) game.Seconds(0.5);  // settled on the floor
    return t;
  }
  // Picks the toy up, flings it `dx` reference pixels to the side within two frames, and lets go.
  void Fling(ToyLooseBody* t, float dx) {
    // Taken once, before the toy moves: both later moves are offsets from this point, so with dx
    // 900 the pointer goes to 450 and then 900 pixels from the start.
    const eng::Vec2 at = Screen(t->transform().position());
    GameDriver::Down(0, at);
    game.Frames(2);
    // A failed assertion here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(t->dragging);
    // Each move gets a frame of its own, so the pointer is still travelling when it is let go; a
    // single jump followed by a pause would not be a fling.
    GameDriver::Move(0, at + eng::Vec2{dx * 0.5f, -40});
    game.Frames(1);
    GameDriver::Move(0, at + eng::Vec2{dx, -80});
    game.Frames(1);
    GameDriver::Up(0);
    game.Frames(2);
  }
  // Both phrases must stand in the same log line. The whole history is searched, so a caller
  // clears it first or an older line would count.
  static bool LoggedPutBack(const std::string& name) {
    for (const std::string& line : eng::Log::History())
      if (line.find(name + " left the room") != std::string::npos && line.find("put back") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ToyLooseTest, AThrownBallLeavesTheHandAtTwelveUnitsASecondAtMostAndStaysInTheRoom) {
  auto* ball = Loose<ToyBall>(ToyType::Ball, camX);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(world->ball.Get(), ball);
  Fling(ball, 900);
  EXPECT_FALSE(ball->dragging);
  EXPECT_TRUE(ball->rb->useGravity);
  // The extra 0.01 allows for rounding at the cap. Together with the lower bound of 6 it shows
  // that the throw is limited but not swallowed.
  EXPECT_LE(ball->rb->velocity().Length(), 12.01f);
  EXPECT_GT(ball->rb->velocity().Length(), 6.0f) << "a fling is fast";
  EXPECT_EQ(ball->myCollider->material, ball->pMat) << "bouncy again";
  game.Seconds(4);
  EXPECT_FALSE(ToyLooseBody::OutsideRoom(ball->transform().position()));
}

TEST_F(ToyLooseTest, BodiesOutsideTheRoomArePutBackOnTheFloorWithALogLine) {
  struct Case {
    const char* what;
    eng::Vec3 at;
  };
  auto* owl = Loose<ToyOwl>(ToyType::Owl, camX);
  ASSERT_NE(owl, nullptr);
  // The room's x runs from -roomWidthLeft to roomWidthRight: the left width is a positive
  // distance, hence the minus signs below.
  const float right = world->roomWidthRight, left = world->roomWidthLeft;
  for (const Case& c : {Case{"past the right wall", {right + 3, 1, 1}}, Case{"past the left wall", {-left - 3, 1, 1}},
                        Case{"under the floor", {camX, world->GetYFromZ(1) - 3, 1}}, Case{"behind the back", {camX, 1, 40}}}) {
    SCOPED_TRACE(c.what);
    // Without this, the line logged for the previous case would satisfy the check for this one.
    eng::Log::ClearHistory();
    owl->transform().SetPosition(c.at);
    // The body is moving when it is caught. At 30 units a second, two frames of 0.02 s carry it
    // about 1.2 units to the right, so from 3 units past the left wall it cannot get back in by
    // itself.
    owl->rb->SetVelocity({30, -30, 0});
    game.Frames(2);
    EXPECT_TRUE(LoggedPutBack("ToyOwl"));
    const eng::Vec3 p = owl->transform().position();
    EXPECT_FALSE(ToyLooseBody::OutsideRoom(p));
    EXPECT_GT(p.x, -left);
    EXPECT_LT(p.x, right);
  }
}

TEST_F(ToyLooseTest, ABallPickedUpDrawsTheAdultsNearItForFiveSecondsAfterItIsLetGo) {
  auto* ball = Loose<ToyBall>(ToyType::Ball, camX);
  ASSERT_NE(ball, nullptr);
  AnimalBehaviour* near = Adult(AnimalTypes::puppy, camX - 2.5f, 1);
  AnimalBehaviour* far = Adult(AnimalTypes::cat, camX + 6, 1);
  game.Frames(2);
  EXPECT_FALSE(near->interestedInBall) << "an untouched ball holds nobody's interest";
  const eng::Vec2 at = Screen(ball->transform().position());
  GameDriver::Down(0, at);
  game.Frames(2);
  // Let go without any movement, so the ball gets no throw and stays about 2.5 units from the
  // puppy.
  GameDriver::Up(0);
  game.Frames(2);
  // The tolerance covers the two frames that have already run off the timer.
  EXPECT_NEAR(ball->interestTimer, ToyLooseBody::kInterestTime, 0.1f);
  EXPECT_TRUE(near->interestedInBall);
  EXPECT_EQ(near->state, AnimalState::Walking);
  EXPECT_FALSE(far->interestedInBall) << "4 units or more away";
  // A destination is a point on the floor: its y holds the world z.
  const eng::Vec2 d = World::newDestinationForAnimal(near);
  EXPECT_NEAR(d.x, ball->transform().position().x, 1e-3f);
  EXPECT_NEAR(d.y, ball->transform().position().z, 1e-3f);
  // It runs at the ball and bumps it on.
  const float startX = near->transform().position().x;
  game.Seconds(2.5);
  EXPECT_GT(near->transform().position().x, startX + 0.5f);
  // Five seconds after the release the ball is dull again.
  game.Seconds(3);
  // About 5.5 seconds have passed since the release, so bumps in the meantime must not have
  // restarted the timer.
  EXPECT_EQ(ball->interestTimer, 0);
  EXPECT_FALSE(near->interestedInBall);
  EXPECT_FALSE(ball->Attracts(*near));
}

TEST_F(ToyLooseTest, AnInterestedAnimalBumpsTheBallOnAndItSounds) {
  auto* ball = Loose<ToyBall>(ToyType::Ball, camX);
  AnimalBehaviour* puppy = Adult(AnimalTypes::puppy, camX - 1.5f, 1);
  game.Frames(2);
  const eng::Vec2 at = Screen(ball->transform().position());
  GameDriver::Down(0, at);
  game.Frames(2);
  GameDriver::Up(0);
  // Cleared after the release, so only sounds made from here on count.
  SoundController::ClearHistory();
  const float ballX = ball->transform().position().x;
  // The ball was not thrown, so it is the puppy coming from the left that must move it. The limit
  // of 4 seconds keeps the last check inside the five seconds of interest.
  ASSERT_TRUE(game.RunUntil([&] { return ball->transform().position().x > ballX + 0.5f; }, 4)) << "the ball flies on";
  EXPECT_GE(Played(Sounds::BallHit), 1u);
  EXPECT_TRUE(puppy->interestedInBall);
}

TEST_F(ToyLooseTest, TheOwlIsThrownLikeTheBallSilentlyAndDrawsNoAnimal) {
  auto* owl = Loose<ToyOwl>(ToyType::Owl, camX);
  ASSERT_NE(owl, nullptr);
  AnimalBehaviour* puppy = Adult(AnimalTypes::puppy, camX - 2, 1);
  game.Frames(2);
  SoundController::ClearHistory();
  const float x = owl->transform().position().x;
  Fling(owl, 300);
  EXPECT_FALSE(owl->dragging);
  game.Seconds(2);
  EXPECT_GT(owl->transform().position().x, x + 0.5f) << "thrown";
  EXPECT_EQ(Played(Sounds::BallHit), 0u);
  EXPECT_FALSE(puppy->interestedInBall);
  // In the ball test an adult is Walking as soon as it takes an interest, so any other state here
  // shows that the owl left it alone.
  EXPECT_NE(puppy->state, AnimalState::Walking) << "still waiting where it stood";
  EXPECT_EQ(owl->myCollider->material, owl->pMat);
}

class ToyBoxTest : public ToyLooseTest {
 protected:
  // A box in the way of an adult walking to the right; true once the box has jumped on.
  bool BoxJumpsOn(ToyBox* box, AnimalBehaviour* a) {
    a->SetState(AnimalState::Walking);
    const eng::Vec3 b = box->transform().position();
    // The destination is set again on every poll, 3 units beyond where the box first stood, so the
    // animal keeps heading through that spot. Once it stops walking its destination is left alone.
    return game.RunUntil([&] {
      if (a->state == AnimalState::Walking) a->destination = {b.x + 3, b.z};
      return box->onAnimal;
    }, 5);
  }
};

TEST_F(ToyBoxTest, TheBoxRidesAWalkingAnimalsHeadUpsideDownForFiveSecondsAndTheAnimalIgnoresBoxesForAMinute) {
  auto* box = Loose<ToyBox>(ToyType::Box, camX);
  ASSERT_NE(box, nullptr);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 2, 1);
  game.Frames(2);
  ASSERT_TRUE(BoxJumpsOn(box, a));
  EXPECT_EQ(box->animal.Get(), a);
  EXPECT_TRUE(box->rb->isKinematic);
  EXPECT_FALSE(box->myCollider->enabled());
  EXPECT_FALSE(a->CanUseObject(box->gameObject())) << "no box for a minute";
  ASSERT_TRUE(game.RunUntil([&] { return box->snap; }, 1.5));
  game.Frames(3);
  const eng::Vec3 head = a->transform().position() + box->offset;
  EXPECT_NEAR(box->transform().position().x, head.x, 0.05f);
  EXPECT_NEAR(box->transform().position().y, head.y, 0.05f);
  // A half turn may read as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::fabs(box->transform().rotation().AngleZ()), 180, 1) << "upside down";
  // Five seconds on the head from the jump up, then the jump down of 2/3 s.
  game.Seconds(5 - 0.7 - 3 * 0.02 - 0.3);
  EXPECT_TRUE(box->onAnimal);
  ASSERT_TRUE(game.RunUntil([&] { return !box->onAnimal; }, 1.5));
  EXPECT_FALSE(box->rb->isKinematic);
  EXPECT_TRUE(box->myCollider->enabled());
  EXPECT_NEAR(box->transform().rotation().AngleZ(), 0, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, world->GetYFromZ(box->transform().position().z), 0.05f);
  // The same animal walks into it again within the minute: the box stays on the floor.
  box->transform().SetPosition({a->transform().position().x + 1.2f, world->GetYFromZ(1) + 0.35f, 1});
  game.Frames(2);
  // The result is ignored because this is expected to run its full 5 seconds without a jump.
  BoxJumpsOn(box, a);
  EXPECT_FALSE(box->onAnimal);
  // Out of the animal's way while the minute runs, so a later walk cannot jump it on again.
  box->gameObject().SetActive(false);
  game.Seconds(60);
  EXPECT_TRUE(a->CanUseObject(box->gameObject())) << "a minute after the jump up";
}

TEST_F(ToyBoxTest, TappingTheBoxOnAnAnimalsHeadSpursTheAnimalAndDoesNotPickTheBoxUp) {
  auto* box = Loose<ToyBox>(ToyType::Box, camX);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 2, 1);
  game.Frames(2);
  ASSERT_TRUE(BoxJumpsOn(box, a));
  // Tapped only once it sits on the head; during the jump up it would be a moving target.
  ASSERT_TRUE(game.RunUntil([&] { return box->snap; }, 1.5));
  game.TapAt(Screen(box->transform().position()));
  EXPECT_FALSE(box->dragging);
  EXPECT_TRUE(box->onAnimal);
  // The spur may land anywhere from 1.5 to 2.5 times moveForce, so a range is checked; a moveForce
  // of 2 would give 3 to 5.
  EXPECT_GE(a->runForce, 1.5f * a->moveForce - 1e-4f);
  EXPECT_LE(a->runForce, 2.5f * a->moveForce + 1e-4f);
}

}  // namespace
}  // namespace Pelkin
