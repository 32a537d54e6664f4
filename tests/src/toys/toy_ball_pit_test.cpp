// The ball pit: balls laid out from the template, an animal wading and hopping, every landing
// kicking the balls near it up, a tap's high jump (also when tapped in the air), strays brought
// back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_behaviour.h"
#include "src/toys/ball_pit_ball.h"
#include "src/toys/toy_ball_pit.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

class ToyBallPitTest : public test::ToyTestRoom {
 protected:
  // A pit of `count` balls at the camera, started.
  ToyBallPit* Pit(int count) {
    eng::GameObject* o = eng::Templates::Create("ToyBallPit", {camX, world->GetYFromZ(1), 1}, world->gameParent.Get());
    EXPECT_NE(o, nullptr);
    if (!o) return nullptr;
    auto* pit = o->GetComponent<ToyBallPit>();
    pit->ballCount = count;
    world->toys.emplace_back(o);
    game.Frames(1);
    return pit;
  }
};

TEST_F(ToyBallPitTest, ThirtyBallsMakeFourRowsOfEightTheLastHoldingSix) {
  ToyBallPit* pit = Pit(30);
  ASSERT_NE(pit, nullptr);
  ASSERT_EQ(pit->balls.size(), 30u);
  // Laid out on the first frame; one physics step has barely moved them (the first row is pushed
  // out of the floor, which rises towards the back).
  const eng::Vec3 p = pit->transform().position();
  for (int k : {0, 7, 8, 23, 24, 29}) {
    SCOPED_TRACE(k);
    const eng::Vec3 b = pit->balls[static_cast<size_t>(k)]->transform().position();
    EXPECT_NEAR(b.x, p.x + 0.3f * static_cast<float>(k % 8) - 1, 0.03f);
    EXPECT_NEAR(b.y, p.y + 0.6f * static_cast<float>(k / 8), 0.1f);
  }
  // The balls settle in the tub.
  game.Seconds(3);
  for (const auto& b : pit->balls) {
    const eng::Vec3 bp = b->transform().position();
    EXPECT_LT(std::fabs(bp.x - p.x), 1.5f);
    EXPECT_GT(bp.y, world->GetYFromZ(bp.z) - 0.05f);
  }
}

TEST_F(ToyBallPitTest, TheAnimalWadesAndHopsAndEachLandingKicksTheBallsUp) {
  ToyBallPit* pit = Pit(40);
  game.Seconds(2);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(pit, a));
  EXPECT_EQ(pit->landings, 1) << "the jump in kicks the balls";
  float minX = 1e9f, maxX = -1e9f;
  int hops = 0;
  bool wasMidair = false, kicked = false;
  game.RunUntil([&] {
    minX = std::fmin(minX, pit->walkX);
    maxX = std::fmax(maxX, pit->walkX);
    if (pit->midair && !wasMidair) ++hops;
    wasMidair = pit->midair;
    for (const auto& b : pit->balls)
      if (b->rb->velocity().y > 0.5f) kicked = true;
    return pit->state != ToyState::Equipped;
  }, 9);
  EXPECT_LE(minX, -0.99f);
  EXPECT_GE(maxX, 0.99f) << "to and fro";
  EXPECT_GE(hops, 2) << "a hop every one to three seconds";
  EXPECT_GE(pit->landings, 1 + hops - 1);
  EXPECT_TRUE(kicked);
  EXPECT_FALSE(pit->midair) << "it never leaves in the air";
  ASSERT_TRUE(RunUntilToyState(pit, ToyState::Empty, 3));
  EXPECT_EQ(a->state, AnimalState::Walking);
}

TEST_F(ToyBallPitTest, ATapInTheAirJumpsAgainHalfASecondAfterLanding) {
  ToyBallPit* pit = Pit(20);
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Frames(1);
  ASSERT_TRUE(Ride(pit, a));
  TapRider(a);
  ASSERT_TRUE(game.RunUntil([&] { return pit->midair && !pit->isLowJump; }, 1));
  game.Frames(5);
  TapRider(a);
  EXPECT_TRUE(pit->triggerJump);
  ASSERT_TRUE(game.RunUntil([&] { return !pit->midair; }, 2));
  const double landed = eng::Time::time;
  ASSERT_TRUE(game.RunUntil([&] { return pit->midair; }, 1));
  EXPECT_NEAR(eng::Time::time - landed, 0.5, 0.05);
  EXPECT_FALSE(pit->isLowJump);
}

TEST_F(ToyBallPitTest, ABallKickedAwayComesBackAboveThePitThreeSecondsLater) {
  ToyBallPit* pit = Pit(8);
  game.Seconds(1);
  BallPitBall* ball = pit->balls[3].Get();
  const eng::Vec3 home = pit->transform().position();
  ball->transform().SetPosition(home + eng::Vec3{4, 0.3f, 0.5f});
  ball->rb->SetVelocity({});
  game.Seconds(2.8);
  EXPECT_GT((ball->transform().position() - home).Length(), 2.0f);
  game.Seconds(0.3);
  EXPECT_LT((ball->transform().position() - home).Length(), 2.0f);
}

}  // namespace
}  // namespace Pelkin
