// The two small contact components on their own: the 2D sensor that remembers which collider it
// last met, and the forwarder that hands a child's 3D contact to its toy or bed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "src/input/collision_base.h"
#include "src/input/collision_detector.h"
#include "tests/src/toys/fixture_toy.h"

namespace Pelkin {
namespace {

class ContactComponentsTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::Engine::Shutdown(); }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) eng::Engine::Step(0.02f);
  }
};

// A kinematic 2D box named `name` at x, moved by hand.
eng::BoxCollider2D* Mover(const char* name, float x) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetLocalPosition({x, 0, 0});
  o->AddComponent<eng::Rigidbody2D>()->bodyType = eng::RigidbodyType2D::Kinematic;
  auto* c = o->AddComponent<eng::BoxCollider2D>();
  c->SetSize({0.5f, 0.5f});
  return c;
}

TEST_F(ContactComponentsTest, TheSensorTakesTheColliderOfItsEventAndWithASelectionOnlyListedOnes) {
  struct Case {
    DetectionType type;
    bool onlySelected;
    const char* afterEntering;  // active collider's object after both movers came in ("" none)
    const char* afterLeaving;   // after both went out again (the active one not cleared between)
  };
  const Case cases[] = {{DetectionType::Entry, false, "left", "left"},
                        {DetectionType::Entry, true, "right", "right"},
                        {DetectionType::Exit, false, "", "left"},
                        {DetectionType::Exit, true, "", "right"},
                        {DetectionType::Stay, true, "right", "right"}};
  for (const Case& c : cases) {
    eng::GameObject* zone = eng::GameObject::Create("Zone");
    auto* trigger = zone->AddComponent<eng::BoxCollider2D>();
    trigger->SetTrigger(true);
    trigger->SetSize({2, 2});
    auto* sensor = zone->AddComponent<CollisionBase>();
    sensor->detectionType = c.type;
    sensor->checkOnlySelected = c.onlySelected;
    eng::BoxCollider2D* right = Mover("right", 3);
    eng::BoxCollider2D* left = Mover("left", -3);
    sensor->colliders.emplace_back(right);
    Run(1);
    // The right one comes in first, the left one a step later (the last event wins).
    right->transform().EditLocalPosition().x = 0.5f;
    Run(1);
    left->transform().EditLocalPosition().x = -0.5f;
    Run(2);
    const eng::Collider2D* active = sensor->activeCollider.Get();
    EXPECT_EQ(active ? active->gameObject().name : "", c.afterEntering) << static_cast<int>(c.type) << c.onlySelected;
    right->transform().EditLocalPosition().x = 3;
    Run(1);
    left->transform().EditLocalPosition().x = -3;
    Run(1);
    active = sensor->activeCollider.Get();
    EXPECT_EQ(active ? active->gameObject().name : "", c.afterLeaving) << static_cast<int>(c.type) << c.onlySelected;
    sensor->SetCollider(nullptr);
    EXPECT_EQ(sensor->activeCollider.Get(), nullptr) << "the consumer clears it after reading";
    eng::Engine::Shutdown();
  }
}

TEST_F(ContactComponentsTest, TheForwarderHandsItsChildsContactBeginOnceToTheToy) {
  eng::GameObject* toyObj = eng::GameObject::Create("Toy");
  auto* toy = toyObj->AddComponent<test::FixtureToy>();
  eng::GameObject* body = eng::GameObject::Create("Body", toyObj);
  body->AddComponent<eng::BoxCollider>()->size = {4, 1, 4};
  body->AddComponent<CollisionDetector>()->toy = toy;
  // A second child with a detector for nobody: it forwards nothing.
  eng::GameObject* idle = eng::GameObject::Create("Idle", toyObj);
  idle->transform().SetLocalPosition({10, 0, 0});
  idle->AddComponent<eng::BoxCollider>()->size = {4, 1, 4};
  idle->AddComponent<CollisionDetector>();

  for (float x : {0.0f, 10.0f}) {
    eng::GameObject* ball = eng::GameObject::Create("Ball");
    ball->transform().SetLocalPosition({x, 2, 0});
    ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    ball->AddComponent<eng::Rigidbody>();
  }
  Run(60);  // both balls fall and come to rest on the boxes
  EXPECT_EQ(toy->contacts, (std::vector<std::string>{"Body hit Ball"})) << "once, seen from the child's collider";
}

}  // namespace
}  // namespace Pelkin
