// Tearing a scene down leaves nothing of it in the physics worlds, even when a hook of the dying
// scene wakes a hidden object on the way out (a toy handing back the rider it hid). A body left
// behind is stepped by the next scene after its component was deleted.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"

namespace eng {
namespace {

constexpr int kRoomScene = 120, kNextScene = 121;

// Shows the hidden rider again from one of its hooks, as a toy does when it goes.
class Hider : public Component {
 public:
  enum class When { OnDisable, OnDestroy };
  const char* TypeName() const override { return "Hider"; }
  void OnDisable() override {
    if (when == When::OnDisable) ShowRider();
  }
  void OnDestroy() override {
    if (when == When::OnDestroy) ShowRider();
  }
  When when = When::OnDestroy;
  Ref<GameObject> rider;

 private:
  void ShowRider() {
    if (GameObject* r = rider.Get()) r->SetActive(true);
  }
};

// Every OnEnable of the rider's components is matched by an OnDisable before it is deleted.
class Balance : public Component {
 public:
  explicit Balance(int& live) : live_(live) {}
  const char* TypeName() const override { return "Balance"; }
  void OnEnable() override { ++live_; }
  void OnDisable() override { --live_; }

 private:
  int& live_;
};

enum class Where { LaterRoot, EarlierRoot, ChildOfTheToy };
enum class Kind { Body3D, Collider3D, Body2D, Collider2D };
enum class Ending { SceneChange, Shutdown };

struct TeardownCase {
  Hider::When when;
  Where where;
};

const char* Name(Hider::When w) { return w == Hider::When::OnDisable ? "OnDisable" : "OnDestroy"; }
const char* Name(Where w) {
  switch (w) {
    case Where::LaterRoot: return "later root";
    case Where::EarlierRoot: return "earlier root";
    case Where::ChildOfTheToy: return "child of the toy";
  }
  return "";
}
const char* Name(Kind k) {
  switch (k) {
    case Kind::Body3D: return "3D body";
    case Kind::Collider3D: return "3D collider";
    case Kind::Body2D: return "2D body";
    case Kind::Collider2D: return "2D collider";
  }
  return "";
}

void AddPhysics(GameObject& o, Kind k) {
  switch (k) {
    case Kind::Body3D:
      o.AddComponent<SphereCollider>();
      o.AddComponent<Rigidbody>()->isKinematic = true;
      break;
    case Kind::Collider3D:
      o.AddComponent<SphereCollider>();
      break;
    case Kind::Body2D:
      o.AddComponent<CircleCollider2D>();
      o.AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
      break;
    case Kind::Collider2D:
      o.AddComponent<CircleCollider2D>();
      break;
  }
}

bool WorldsEmpty() {
  const PhysicsWorld3D* w3 = PhysicsWorld3D::Instance();
  const PhysicsWorld2D* w2 = PhysicsWorld2D::Instance();
  return (!w3 || w3->empty()) && (!w2 || w2->empty());
}

class PhysicsTeardownTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }

  // A room with a toy and its rider, hidden as a toy hides it while it plays.
  void LoadRoom(const TeardownCase& c, Kind kind) {
    SceneManager::Register({kRoomScene, "TeardownRoom",
                            [this, c, kind](Scene&) {
                              GameObject* early = c.where == Where::EarlierRoot ? GameObject::Create("rider") : nullptr;
                              GameObject* toy = GameObject::Create("toy");
                              GameObject* rider = early ? early
                                                  : c.where == Where::ChildOfTheToy
                                                      ? GameObject::Create("rider", toy)
                                                      : GameObject::Create("rider");
                              rider->AddComponent<Balance>(live);
                              AddPhysics(*rider, kind);
                              auto* hider = toy->AddComponent<Hider>();
                              hider->when = c.when;
                              hider->rider = rider;
                            },
                            {}});
    SceneManager::Register({kNextScene, "TeardownNext", [](Scene&) {}, {}});
    SceneManager::LoadScene(kRoomScene);
    Engine::Step(0.02f);
    Engine::Step(0.02f);
    ASSERT_NE(SceneManager::Active()->Find("rider"), nullptr);
    SceneManager::Active()->Find("rider")->SetActive(false);
    Engine::Step(0.02f);
    ASSERT_EQ(live, 0);
    ASSERT_TRUE(WorldsEmpty()) << "a hidden rider is out of the worlds";
  }

  int live = 0;
};

TEST_F(PhysicsTeardownTest, ARiderWokenByADyingToyLeavesTheWorldsBeforeItIsDeleted) {
  const TeardownCase cases[] = {
      {Hider::When::OnDestroy, Where::LaterRoot},   {Hider::When::OnDestroy, Where::EarlierRoot},
      {Hider::When::OnDestroy, Where::ChildOfTheToy}, {Hider::When::OnDisable, Where::LaterRoot},
      {Hider::When::OnDisable, Where::EarlierRoot}, {Hider::When::OnDisable, Where::ChildOfTheToy},
  };
  for (const TeardownCase& c : cases)
    for (Kind kind : {Kind::Body3D, Kind::Collider3D, Kind::Body2D, Kind::Collider2D})
      for (Ending ending : {Ending::SceneChange, Ending::Shutdown}) {
        SCOPED_TRACE(std::string(Name(kind)) + ", woken in the toy's " + Name(c.when) + ", rider as " +
                     Name(c.where) + (ending == Ending::SceneChange ? ", scene change" : ", shutdown"));
        LoadRoom(c, kind);
        if (HasFatalFailure()) return;
        if (ending == Ending::SceneChange) {
          SceneManager::LoadScene(kNextScene);
          Engine::Step(0.02f);  // the load is applied at the end of the frame
        } else {
          Engine::Shutdown();
        }
        EXPECT_EQ(live, 0) << "the rider heard OnDisable for every OnEnable";
        ASSERT_TRUE(WorldsEmpty()) << "nothing of the old room is left in a world";
        // The next scene steps whatever world is left; a leftover body would be read after its
        // component was deleted.
        Engine::Step(0.02f);
        Engine::Shutdown();
        live = 0;
      }
}

}  // namespace
}  // namespace eng
