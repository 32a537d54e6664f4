#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine/physics/contact_log.h"

namespace eng {
namespace {

class Physics2DContactTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }

  GameObject* Object(const char* name, Vec2 pos) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(Vec3(pos, 0));
    o->AddComponent<ContactLog>(log);
    return o;
  }
  // A static trigger disc at the origin and a kinematic box left of it.
  void MakeZoneAndMover() {
    zone = Object("zone", {0, 0});
    auto* c = zone->AddComponent<CircleCollider2D>();
    c->SetRadius(1);
    c->SetTrigger(true);
    mover = Object("mover", {-3, 0});
    mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    moverCollider = mover->AddComponent<BoxCollider2D>();
    moverCollider->SetSize({0.5f, 0.5f});
  }
  void MoveTo(float x) {
    mover->transform().EditLocalPosition().x = x;
    Engine::Step(0.02f);
  }
  size_t Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

  std::vector<std::string> log;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
  BoxCollider2D* moverCollider = nullptr;
};

TEST_F(Physics2DContactTest, TriggerEntersStaysAndExitsOnBothObjects) {
  MakeZoneAndMover();
  MoveTo(-2);
  EXPECT_TRUE(log.empty());
  MoveTo(-1);  // the box's right edge reaches 0.75 units into the disc
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerEnter2D(mover)", "mover.OnTriggerEnter2D(zone)"}));
  log.clear();
  MoveTo(0);
  MoveTo(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerStay2D(mover)", "mover.OnTriggerStay2D(zone)",
                                           "zone.OnTriggerStay2D(mover)", "mover.OnTriggerStay2D(zone)"}));
  log.clear();
  MoveTo(3);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerExit2D(mover)", "mover.OnTriggerExit2D(zone)"}));
  log.clear();
  MoveTo(4);
  EXPECT_TRUE(log.empty());
}

TEST_F(Physics2DContactTest, TwoBodilessCollidersNeverMeet) {
  GameObject* a = Object("a", {0, 0});
  a->AddComponent<CircleCollider2D>()->SetTrigger(true);
  Object("b", {0.2f, 0})->AddComponent<BoxCollider2D>();
  for (int i = 0; i < 3; ++i) Engine::Step(0.02f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Physics2DContactTest, LeavingTheWorldEndsTheOverlapAtOnce) {
  MakeZoneAndMover();
  MoveTo(0);
  log.clear();
  // The collider alone: its object stays active, so both sides hear the end.
  moverCollider->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerExit2D(mover)", "mover.OnTriggerExit2D(zone)"}));
  log.clear();
  Engine::Step(0.02f);
  EXPECT_TRUE(log.empty());
  moverCollider->SetEnabled(true);
  Engine::Step(0.02f);
  EXPECT_EQ(Count("zone.OnTriggerEnter2D(mover)"), 1u);
  log.clear();
  // The whole object: only the other side hears it.
  mover->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerExit2D(mover)"}));
  mover->SetActive(true);
  Engine::Step(0.02f);
  log.clear();
  // Destroyed: the end comes with the object, at the end of the frame.
  GameObject::Destroy(zone);
  EXPECT_TRUE(log.empty());
  Engine::Step(0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"mover.OnTriggerExit2D(zone)"}));
}

TEST_F(Physics2DContactTest, DiscFallsOntoGroundWithOneEnterThenStays) {
  GameObject* ground = Object("ground", {0, 0});
  ground->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {5, 0}});
  GameObject* ball = Object("ball", {0, 2});
  ball->AddComponent<Rigidbody2D>();
  auto* disc = ball->AddComponent<CircleCollider2D>();
  disc->SetRadius(0.5f);
  struct Normal : Component {
    const char* TypeName() const override { return "Normal"; }
    void OnCollisionEnter2D(const Collision2D& c) override {
      normal = c.normal;
      speed = c.relativeSpeed();
    }
    Vec2 normal;
    float speed = 0;
  };
  auto* seen = ball->AddComponent<Normal>();
  for (int i = 0; i < 100; ++i) Engine::Step(0.02f);
  EXPECT_EQ(Count("ball.OnCollisionEnter2D(ground)"), 1u);
  EXPECT_EQ(Count("ground.OnCollisionEnter2D(ball)"), 1u);
  EXPECT_EQ(Count("ball.OnCollisionExit2D(ground)"), 0u);
  EXPECT_GT(Count("ball.OnCollisionStay2D(ground)"), 10u);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(seen->normal.x, 0, 1e-3f);
  EXPECT_NEAR(seen->normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(seen->speed, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
}

// Triggers without a body are kept apart from the solid shapes, so switching one over must move
// it: a trigger ground lets a body fall through, meeting it as a trigger; made solid (while at
// rest) it holds the body; made a trigger again it lets it fall.
TEST_F(Physics2DContactTest, AGroundSwitchedBetweenTriggerAndSolidChangesHowABodyMeetsIt) {
  GameObject* ground = Object("ground", {0, 0});
  auto* box = ground->AddComponent<BoxCollider2D>();
  box->SetSize({10, 1});
  box->SetTrigger(true);
  GameObject* ball = Object("ball", {0, 2});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto dropFromAbove = [&] {
    ball->transform().SetLocalPosition({0, 2, 0});
    rb->SetVelocity({0, 0});
    for (int i = 0; i < 100; ++i) Engine::Step(0.02f);  // long enough for the ground to rest
  };
  dropFromAbove();
  EXPECT_LT(ball->transform().position().y, -2.0f) << "fell through the trigger";
  EXPECT_EQ(Count("ground.OnTriggerEnter2D(ball)"), 1u);
  EXPECT_EQ(Count("ground.OnTriggerExit2D(ball)"), 1u);
  box->SetTrigger(false);
  dropFromAbove();
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f) << "held by the solid ground";
  EXPECT_EQ(Count("ball.OnCollisionEnter2D(ground)"), 1u);
  box->SetTrigger(true);
  for (int i = 0; i < 50; ++i) Engine::Step(0.02f);
  EXPECT_LT(ball->transform().position().y, -2.0f) << "fell through once it was a trigger again";
  EXPECT_EQ(Count("ball.OnCollisionExit2D(ground)"), 1u);
}

// Still ground is handed to a shared body after a while, and back to its own when it moves: a
// body asleep on it keeps its contact through both.
TEST_F(Physics2DContactTest, ABodyAsleepOnStillGroundKeepsItsContactWhenTheGroundMoves) {
  GameObject* ground = Object("ground", {0, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
  GameObject* ball = Object("ball", {0, 1.5f});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  for (int i = 0; i < 300; ++i) Engine::Step(0.02f);
  ASSERT_TRUE(rb->IsSleeping());
  const size_t stays = Count("ball.OnCollisionStay2D(ground)");
  ground->transform().EditLocalPosition().x = 0.5f;
  for (int i = 0; i < 100; ++i) Engine::Step(0.02f);
  ground->transform().EditLocalPosition().x = 0;
  for (int i = 0; i < 300; ++i) Engine::Step(0.02f);
  EXPECT_EQ(Count("ball.OnCollisionEnter2D(ground)"), 1u);
  EXPECT_EQ(Count("ball.OnCollisionExit2D(ground)"), 0u);
  EXPECT_EQ(Count("ball.OnCollisionStay2D(ground)"), stays + 400);
  EXPECT_NEAR(ball->transform().position().y, 1, 0.02f);
  // Moved out from under it, the ground leaves the ball to fall.
  ground->transform().EditLocalPosition().x = 20;
  for (int i = 0; i < 5; ++i) Engine::Step(0.02f);
  EXPECT_EQ(Count("ball.OnCollisionExit2D(ground)"), 1u);
  EXPECT_LT(ball->transform().position().y, 0.99f);
}

TEST_F(Physics2DContactTest, WorldIsFreedWhenItsLastColliderGoes) {
  MakeZoneAndMover();
  EXPECT_NE(PhysicsWorld2D::Instance(), nullptr);
  GameObject::Destroy(zone);
  GameObject::Destroy(mover);
  Engine::Step(0.0f);
  EXPECT_EQ(PhysicsWorld2D::Instance(), nullptr);
}

}  // namespace
}  // namespace eng
