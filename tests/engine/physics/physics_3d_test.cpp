/*
 * Drives the 3D physics through components and the static Physics calls, and checks what queries
 * return, where bodies end up and which contact hooks fire. The tests build objects with the
 * fixture's helpers, advance the engine in frames of mostly 0.02 s, then compare positions, hits
 * or logged text. Objects made by the helpers write their contact events into one shared log, so a
 * test can check the order across objects as well as the count. Scenes, worlds and gravity are
 * global state, which is why teardown matters between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/contact_log.h"

namespace eng {
namespace {

// GoogleTest builds a new fixture for each test and calls TearDown before destroying it, so log
// still exists while Engine::Shutdown takes the scene down.
class Physics3DTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::Shutdown();
    // Some tests set the global gravity to zero, so it is put back here for whichever test runs
    // next.
    Physics::SetGravity({0, -9.81f, 0});
  }

  // The log component goes on before the caller adds colliders or bodies. All objects made here
  // share one log, so their entries interleave in the order the hooks ran.
  GameObject* Object(const char* name, Vec3 pos, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(pos);
    o->tag = tag;
    o->AddComponent<ContactLog>(log);
    return o;
  }
  // A 20 x 1 x 20 floor on the ground layer, its top at y = 0.5.
  BoxCollider* Floor() {
    GameObject* o = Object("floor", {0, 0, 0}, "Bottom");
    // The ray table relies on this layer: a ground mask finds the floor and a mask of the default
    // layer misses it.
    o->layer = Layers::Ground;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {20, 1, 20};
    return box;
  }
  // A ball of radius 0.5; the collider comes before the body on purpose.
  Rigidbody* Ball(const char* name, Vec3 pos) {
    GameObject* o = Object(name, pos, "Ball");
    o->AddComponent<SphereCollider>()->radius = 0.5f;
    return o->AddComponent<Rigidbody>();
  }
  // Rounds to the nearest whole number of frames, so a quotient that lands just under an integer
  // does not lose a step. Run(0.1f) is 5 frames and Run(3) is 150.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) Engine::Step(0.02f);
  }
  // Matches whole entries, receiver first: "ball.OnCollisionEnter(floor)" is the ball's hook,
  // called with the floor as the other side.
  size_t Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

  std::vector<std::string> log;
};

struct RayCase {
  const char* what;
  Vec3 origin, direction;
  float maxDistance;
  LayerMask mask;
  QueryTriggers triggers;
  const char* hit;  // object name, or null for a miss
  // Read only when hit names an object; the rows for misses leave it empty.
  Vec3 point;
};

TEST_F(Physics3DTest, RaysHitTheFloorWithinRangeAndMask) {
  Floor();
  GameObject* cloud = Object("cloud", {0, 3, 0});
  auto* trigger = cloud->AddComponent<BoxCollider>();
  trigger->size = {2, 0.5f, 2};
  trigger->isTrigger = true;
  const LayerMask ground = LayerMask::Of({Layers::Ground});
  // The floor's top is at 0.5, so a ray from y = 10 needs a range of 9.5 and a range of 9 falls
  // short. The slanted ray drops 5 units from 5.5 and moves 5 along x, from -5 to 0. The cloud is
  // 0.5 thick around y = 3, which puts its top at 3.25.
  const RayCase cases[] = {
      {"straight down", {5, 10, 1}, {0, -1, 0}, 100, ground, QueryTriggers::Hit, "floor", {5, 0.5f, 1}},
      {"unnormalised direction", {5, 10, 1}, {0, -7, 0}, 100, ground, QueryTriggers::Hit, "floor", {5, 0.5f, 1}},
      {"slanted", {-5, 5.5f, 0}, {1, -1, 0}, 100, ground, QueryTriggers::Hit, "floor", {0, 0.5f, 0}},
      {"too short", {5, 10, 1}, {0, -1, 0}, 9, ground, QueryTriggers::Hit, nullptr, {}},
      {"other layers only",
       {5, 10, 1},
       {0, -1, 0},
       100,
       LayerMask::Of({Layers::Default}),
       QueryTriggers::Hit,
       nullptr,
       {}},
      {"upwards", {5, 10, 1}, {0, 1, 0}, 100, ground, QueryTriggers::Hit, nullptr, {}},
      {"beside the floor", {15, 10, 0}, {0, -1, 0}, 100, ground, QueryTriggers::Hit, nullptr, {}},
      {"zero direction", {5, 10, 1}, {0, 0, 0}, 100, ground, QueryTriggers::Hit, nullptr, {}},
      {"trigger first",
       {0, 10, 0},
       {0, -1, 0},
       Physics::kInfinity,
       LayerMask::Everything(),
       QueryTriggers::Hit,
       "cloud",
       {0, 3.25f, 0}},
      {"trigger ignored",
       {0, 10, 0},
       {0, -1, 0},
       Physics::kInfinity,
       LayerMask::Everything(),
       QueryTriggers::Ignore,
       "floor",
       {0, 0.5f, 0}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // ASSERT leaves the test here on a miss, before the empty result would be dereferenced below.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.point.z, 1e-3f);
    // Distance is in world units whatever the length of the direction: the ray along (0, -7, 0)
    // must report 9.5, not 9.5 / 7.
    EXPECT_NEAR(hit->distance, (hit->point - c.origin).Length(), 1e-3f);
    // The expected hits in the table are all on upper faces, so the normal points straight up.
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
  }
}

TEST_F(Physics3DTest, RaysFollowMovedAndScaledColliders) {
  BoxCollider* floor = Floor();
  // No frame runs between these moves and the ray, so the first query has to pick up the new pose
  // by itself. Centre -2 plus half of the doubled thickness gives the top at -1.
  floor->transform().SetLocalPosition({0, -2, 0});
  floor->transform().SetLocalScale({1, 2, 1});  // 2 units thick, top at -1
  auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, -1, 1e-3f);
  // Unlike a later move, switching a collider off counts at once, even after a query in the same
  // frame.
  floor->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

// The first query of a frame fixes the poses that the frame's later queries see. A move made after
// it shows up in the next frame, or earlier through SyncTransforms.
TEST_F(Physics3DTest, QueriesInOneFrameSeeThePosesOfThatFrame) {
  BoxCollider* box = Floor();
  box->transform().SetLocalScale({0.1f, 1, 0.1f});  // 2 x 1 x 2, centred under the ray at x = 0
  auto hitsAt = [](float x) { return Physics::Raycast({x, 10, 0}, {0, -1, 0}).has_value(); };
  Engine::Step(0.02f);
  box->transform().SetLocalPosition({5, 0, 0});  // moved before the frame's first query: seen
  EXPECT_TRUE(hitsAt(5));
  EXPECT_FALSE(hitsAt(0));
  box->transform().SetLocalPosition({-5, 0, 0});  // moved after it: the frame keeps its poses
  EXPECT_TRUE(hitsAt(5));
  EXPECT_FALSE(hitsAt(-5));
  // Overlap queries share the poses the rays used, so the box is not found at -5 yet either.
  EXPECT_FALSE(Physics::OverlapSphere({-5, 0, 0}, 0.5f).size());
  Engine::Step(0.02f);  // the next frame sees the move
  EXPECT_TRUE(hitsAt(-5));
  EXPECT_FALSE(hitsAt(5));
  EXPECT_EQ(Physics::OverlapSphere({-5, 0, 0}, 0.5f).size(), 1u);
  // Queries have already run in this frame, so without the explicit sync the rays would still find
  // the box at -5.
  box->transform().SetLocalPosition({0, 0, 0});
  Physics::SyncTransforms();  // or at once, when asked
  EXPECT_TRUE(hitsAt(0));
  EXPECT_FALSE(hitsAt(-5));
}

TEST_F(Physics3DTest, ABodyOfTwoCollidersReportsTheOneThatWasHit) {
  Floor();
  GameObject* o = Object("dumbbell", {0, 3, 0}, "Ball");
  auto* left = o->AddComponent<SphereCollider>();
  left->center = {-2, 0, 0};
  left->radius = 0.5f;
  // One collider is added before the body and one after it; both must end up as parts of the same
  // body.
  o->AddComponent<Rigidbody>();
  auto* right = o->AddComponent<BoxCollider>();
  right->center = {2, 0, 0};
  auto hit = Physics::Raycast({2, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, right);
  // The box is centred at y = 3 and is 1 unit high by default, so its top is at 3.5.
  EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
  hit = Physics::Raycast({-2, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, left);
  EXPECT_EQ(Physics::OverlapSphere({2, 3, 0}, 0.1f), (std::vector<Collider*>{right}));
  // The two land together; each piece meets the floor once.
  struct Pieces : Component {
    const char* TypeName() const override { return "Pieces"; }
    // ownCollider is the piece of this object that touched, which the shared log does not record.
    void OnCollisionEnter(const Collision& c) override { own.push_back(&c.ownCollider); }
    std::vector<Collider*> own;
  };
  auto* pieces = o->AddComponent<Pieces>();
  // Both pieces reach 0.5 below the centre, so they land level, and the contact is counted per
  // collider, not per body: two Enters for one dumbbell.
  Run(2);
  EXPECT_EQ(Count("dumbbell.OnCollisionEnter(floor)"), 2u);
  ASSERT_EQ(pieces->own.size(), 2u);
  EXPECT_NE(pieces->own[0], pieces->own[1]);
}

TEST_F(Physics3DTest, KinematicBodiesMeetTriggersButNotStaticSolids) {
  Floor();
  GameObject* zone = Object("zone", {10, 5, 0}, "NoStanding");
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  box->isTrigger = true;
  Rigidbody* walker = Ball("walker", {0, 5, 0});
  // Set before the first step, so the ball hangs at y = 5 and does not fall.
  walker->isKinematic = true;
  Run(0.1f);
  // The zone covers x from 9 to 11, so this jump puts the walker in its middle. Of the five frames
  // that follow, the first gives the Enter pair and the other four give Stay pairs.
  walker->transform().SetLocalPosition({10, 5, 0});
  Run(0.1f);
  // The ball's bottom is at 0.4, below the floor's top at 0.5. Leaving the zone still gives the
  // Exit pair, but the log must hold no collision entry.
  walker->transform().SetLocalPosition({0, 0.9f, 0});  // sunk into the floor: no contact for kinematic bodies
  Run(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "zone.OnTriggerEnter(walker)", "walker.OnTriggerEnter(zone)", "zone.OnTriggerStay(walker)",
                     "walker.OnTriggerStay(zone)", "zone.OnTriggerStay(walker)", "walker.OnTriggerStay(zone)",
                     "zone.OnTriggerStay(walker)", "walker.OnTriggerStay(zone)", "zone.OnTriggerStay(walker)",
                     "walker.OnTriggerStay(zone)", "zone.OnTriggerExit(walker)", "walker.OnTriggerExit(zone)"}));
}

TEST_F(Physics3DTest, BallFallsOntoTheFloorAndRestsAfterOneEnter) {
  BoxCollider* floor = Floor();
  Rigidbody* ball = Ball("ball", {0, 3, 0});
  Run(3);
  // The resting height is the floor's top at 0.5 plus the radius of 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
  EXPECT_LT(ball->velocity().Length(), 0.05f);
  EXPECT_EQ(Count("ball.OnCollisionEnter(floor)"), 1u);
  EXPECT_EQ(Count("floor.OnCollisionEnter(ball)"), 1u);
  EXPECT_EQ(Count("ball.OnCollisionExit(floor)"), 0u);
  // The fall of 2 units takes about 0.64 s, or 32 of the 150 frames, which leaves ample room for
  // more than 50 Stays.
  EXPECT_GT(Count("ball.OnCollisionStay(floor)"), 50u);
  auto* seen = ball->gameObject().GetComponent<ContactLog>();
  EXPECT_EQ(seen->lastEnter.tag, "Bottom");
  EXPECT_NEAR(seen->lastEnter.normal.y, 1, 1e-3f);  // from the floor towards the ball
  // Impact speed after falling from 3 to 1: the square root of 2 * 9.81 * 2, about 6.26. The
  // tolerance allows for the fixed step.
  EXPECT_NEAR(seen->lastEnter.relativeSpeed, std::sqrt(2 * 9.81f * 2), 0.4f);
  EXPECT_EQ(floor->gameObject().GetComponent<ContactLog>()->lastEnter.tag, "Ball");
  // Each side gets the normal pointing towards itself, so the floor sees the ball's normal
  // reversed.
  EXPECT_NEAR(floor->gameObject().GetComponent<ContactLog>()->lastEnter.normal.y, -1, 1e-3f);

  // Destroying the ball ends the contact for the floor when the ball goes.
  log.clear();
  GameObject::Destroy(&ball->gameObject());
  // A frame of zero length carries out the destruction without advancing time. The destroyed ball
  // gets no Exit of its own.
  Engine::Step(0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"floor.OnCollisionExit(ball)"}));
}

TEST_F(Physics3DTest, IgnoredPairsPassThroughEachOther) {
  BoxCollider* floor = Floor();
  Rigidbody* ball = Ball("ball", {0, 3, 0});
  auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
  Physics::IgnoreCollision(*sphere, *floor);
  // Asked with the arguments swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *sphere));
  Run(1.5f);
  // In 1.5 s of free fall the ball drops about 11 units, from 3 to around -8, far below the floor.
  EXPECT_LT(ball->transform().position().y, -1.0f);
  EXPECT_TRUE(log.empty());
  // The setting ends when a collider leaves the world.
  sphere->SetEnabled(false);
  sphere->SetEnabled(true);
  EXPECT_FALSE(Physics::GetIgnoreCollision(*floor, *sphere));
}

TEST_F(Physics3DTest, IgnoringATouchingPairEndsTheContact) {
  BoxCollider* floor = Floor();
  // Starts 0.2 above its resting height of 1, so it is lying on the floor well before the second
  // is over.
  Rigidbody* ball = Ball("ball", {0, 1.2f, 0});
  Run(1);
  ASSERT_EQ(Count("ball.OnCollisionEnter(floor)"), 1u);
  log.clear();
  Physics::IgnoreCollision(*ball->gameObject().GetComponent<SphereCollider>(), *floor);
  // One step is enough to end the contact, and both sides hear it although neither object has
  // moved away.
  Engine::Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"floor.OnCollisionExit(ball)", "ball.OnCollisionExit(floor)"}));
  Run(1);
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(Physics3DTest, HooksMayDestroyAndDeactivateWhatTheyTouch) {
  // The zone is older than the ball, so it hears each event first.
  GameObject* zone = Object("zone", {0, 0, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {4, 1, 4};
  box->isTrigger = true;
  struct Bouncer : Component {
    const char* TypeName() const override { return "Bouncer"; }
    // The other object is changed while its own Enter is still due, so the code that sends the
    // events must cope with a receiver that has just gone.
    void OnTriggerEnter(Collider& other) override {
      if (destroy)
        GameObject::Destroy(&other.gameObject());
      else
        other.gameObject().SetActive(false);
    }
    bool destroy = false;
  };
  auto* bouncer = zone->AddComponent<Bouncer>();
  Rigidbody* ball = Ball("ball", {0, 2, 0});
  ball->useGravity = false;
  // The zone's top is at 0.5, so the ball touches it when its centre reaches y = 1. From 2 at
  // speed 5 that takes 0.2 s, halfway through the run.
  ball->SetVelocity({0, -5, 0});
  Run(0.4f);
  // Deactivated inside the hook: the ball hears nothing, the zone hears the end at once.
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerEnter(ball)", "zone.OnTriggerExit(ball)"}));
  log.clear();
  bouncer->destroy = true;
  // The ball comes back where it was stopped, still touching the zone, which therefore hears a new
  // Enter.
  ball->gameObject().SetActive(true);
  Run(0.1f);
  // Destroyed inside the hook: it stays until the end of the frame, then the zone hears the end.
  EXPECT_EQ(log, (std::vector<std::string>{"zone.OnTriggerEnter(ball)", "zone.OnTriggerExit(ball)"}));
  EXPECT_EQ(zone->scene()->Find("ball"), nullptr);
}

TEST_F(Physics3DTest, BodiesTakeImpulsesVelocityChangesGravityAndConstraints) {
  // Without gravity, speed changes come from the calls below alone and the distances can be worked
  // out by hand.
  Physics::SetGravity({0, 0, 0});
  Rigidbody* a = Ball("a", {0, 0, 0});
  a->mass = 2;
  Physics::SyncTransforms();
  // An impulse is divided by the mass: 2 / 2 gives speed 1. The velocity change after it ignores
  // the mass and adds a full 1, for 2 in total.
  a->AddForce({2, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(a->velocity().x, 1, 1e-5f);
  a->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(a->velocity().x, 2, 1e-5f);
  Run(1);
  EXPECT_NEAR(a->transform().position().x, 2, 1e-3f);

  Rigidbody* b = Ball("b", {0, 5, 5});
  b->constraints = RigidbodyConstraints::FreezePositionX;
  Physics::SyncTransforms();
  // The x part is dropped by the frozen axis, while z runs from 5 to 8 in one second.
  b->AddForce({3, 0, 3}, ForceMode::VelocityChange);
  Run(1);
  EXPECT_NEAR(b->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(b->transform().position().z, 8, 1e-3f);
  // Frozen while already moving along the axis: it stops there at once.
  b->constraints = RigidbodyConstraints::FreezePositionZ;
  Run(1);
  EXPECT_NEAR(b->transform().position().z, 8, 1e-3f);
  EXPECT_NEAR(b->transform().position().x, 0, 1e-4f) << "no longer frozen, but it had no speed along x";

  Physics::SetGravity({0, -9.81f, 0});
  Rigidbody* c = Ball("c", {20, 0, 0});
  c->useGravity = false;
  Rigidbody* d = Ball("d", {30, 0, 0});
  Run(1);
  EXPECT_NEAR(c->transform().position().y, 0, 1e-4f);
  // One second of free fall is about 4.9 units, so -4 leaves a margin for the step size.
  EXPECT_LT(d->transform().position().y, -4.0f);

  // Kinematic bodies go where their transform goes and ignore forces.
  d->isKinematic = true;
  d->transform().SetLocalPosition({30, 50, 0});
  Physics::SyncTransforms();
  d->AddForce({0, 100, 0}, ForceMode::Impulse);
  Run(0.5f);
  // Compared exactly: neither the impulse nor gravity may shift a kinematic body at all.
  EXPECT_EQ(d->transform().position(), Vec3(30, 50, 0));
  auto hit = Physics::Raycast({30, 60, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 50.5f, 1e-3f);
  // Made dynamic with a velocity in the same frame: it flies off with that velocity.
  d->isKinematic = false;
  d->SetVelocity({0, 10, 0});
  Engine::Step(0.02f);
  // One step at speed 10 is 0.2 units, less about 0.004 for gravity. The limit of 50.15 also shows
  // that the switch cost no frame.
  EXPECT_GT(d->transform().position().y, 50.15f);
}

TEST_F(Physics3DTest, InterpolatedBodiesShowThePoseBetweenTheirLastTwoSteps) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* plain = Ball("plain", {0, 0, 0});
  Rigidbody* smooth = Ball("smooth", {0, 5, 0});
  smooth->interpolation = RigidbodyInterpolation::Interpolate;
  Physics::SyncTransforms();
  plain->SetVelocity({1, 0, 0});
  smooth->SetVelocity({1, 0, 0});
  // The simulation advances in 0.02 s steps, so the second frame runs no step and leaves half of
  // one over. The smooth ball is shown one step behind: at 0 after the first frame, halfway at
  // 0.01 after the second, and at 0.02 when the plain one reaches 0.04.
  const float frames[] = {0.02f, 0.01f, 0.01f};
  const float plainX[] = {0.02f, 0.02f, 0.04f};
  const float smoothX[] = {0.0f, 0.01f, 0.02f};
  for (int i = 0; i < 3; ++i) {
    Engine::Step(frames[i]);
    EXPECT_NEAR(plain->transform().position().x, plainX[i], 1e-4f) << "frame " << i;
    EXPECT_NEAR(smooth->transform().position().x, smoothX[i], 1e-4f) << "frame " << i;
  }
  // The body's own position is the simulated one, ahead of the 0.02 that its transform shows.
  EXPECT_NEAR(smooth->position().x, 0.04f, 1e-4f);
}

TEST_F(Physics3DTest, SceneLoadClearsTheWorldsButKeepsSurvivors) {
  SceneManager::Register({110,
                          "PhysicsA",
                          [](Scene&) {
                            GameObject::Create("floor")->AddComponent<BoxCollider>()->size = {20, 1, 20};
                            GameObject::Create("disc")->AddComponent<CircleCollider2D>();
                            GameObject* keep = GameObject::Create("keep");
                            // The floor ends at x = 10, so a ray at 50 can meet this box and
                            // nothing else.
                            keep->transform().SetLocalPosition({50, 0, 0});
                            keep->AddComponent<BoxCollider>();
                          },
                          {}});
  SceneManager::Register({111, "PhysicsB", [](Scene&) {}, {}});
  SceneManager::LoadScene(110);
  // LoadScene is a request that the frame carries out, so the scene's objects can be looked up
  // after this step.
  Engine::Step(0.02f);
  GameObject::DontDestroyOnLoad(SceneManager::Active()->Find("keep"));
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  ASSERT_NE(PhysicsWorld2D::Instance(), nullptr);
  SceneManager::LoadScene(111);
  Engine::Step(0.02f);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  // The disc was the one 2D collider, and the 2D world goes with it. The 3D world stays because
  // the kept box still needs it.
  EXPECT_EQ(PhysicsWorld2D::Instance(), nullptr);
  EXPECT_TRUE(Physics::Raycast({50, 10, 0}, {0, -1, 0}));
  // Called here to check that both worlds are gone; TearDown then calls it a second time.
  Engine::Shutdown();
  EXPECT_EQ(PhysicsWorld3D::Instance(), nullptr);
  EXPECT_EQ(PhysicsWorld2D::Instance(), nullptr);
}

}  // namespace
}  // namespace eng
