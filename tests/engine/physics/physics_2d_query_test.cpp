#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace eng {
namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
  std::vector<std::string> out;
  for (Collider2D* c : list) out.push_back(c->gameObject().name);
  return out;
}

template <class T>
T* Make(const char* name, Vec2 pos, int layer = Layers::Default) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetLocalPosition(Vec3(pos, 7));  // depth plays no part
  o->layer = layer;
  return o->AddComponent<T>();
}

class Physics2DQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Make<CircleCollider2D>("circle", {0, 0})->SetRadius(1);
    auto* box = Make<BoxCollider2D>("box", {3, 0});
    box->SetSize({2, 1});
    box->transform().SetLocalAngleZ(45);
    // An L: the square (1..2, 1..2) is the notch.
    Make<PolygonCollider2D>("poly", {-4, 0})->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Make<EdgeCollider2D>("edge", {0, -3})->SetPoints({{-2, 0}, {2, 0}});
    auto* trigger = Make<CircleCollider2D>("trigger", {0.5f, 0});
    trigger->SetRadius(0.6f);
    trigger->SetTrigger(true);
    Make<BoxCollider2D>("ground", {0, -5}, Layers::Ground)->SetSize({20, 1});
    Make<BoxCollider2D>("scaled", {8, 0})->transform().SetLocalScale({2, 2, 1});
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 5, 0});
    parent->transform().SetLocalAngleZ(90);
    GameObject* child = GameObject::Create("child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    child->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    Make<CircleCollider2D>("hidden", {20, 0}, Layers::IgnoreRaycast);
  }
  void TearDown() override { Engine::Shutdown(); }
};

struct PointCase {
  Vec2 point;
  std::vector<std::string> expected;
};

void ExpectPointCases() {
  const PointCase cases[] = {
      {{0, 0}, {"circle", "trigger"}},
      {{0.95f, 0}, {"circle", "trigger"}},
      {{-0.5f, 0}, {"circle"}},
      {{1.05f, 0}, {"trigger"}},
      {{3.5f, 0.5f}, {"box"}},  // inside the turned box
      {{3.8f, 0}, {}},          // inside its unturned outline only
      {{-3.5f, 1.5f}, {"poly"}},
      {{-2.5f, 1.5f}, {}},  // the notch of the L
      {{-2.5f, 0.5f}, {"poly"}},
      {{0, -3}, {}},  // an edge has no inside
      {{8.9f, 0.9f}, {"scaled"}},
      {{9.1f, 0}, {}},
      {{10, 6}, {"child"}},  // the parent's turn moves the child to (10, 6)
      {{11, 5}, {}},
      {{0, -5}, {"ground"}},
      {{20, 0}, {}},  // IgnoreRaycast is left out by default
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point)), c.expected);
    Collider2D* first = Physics2D::OverlapPoint(c.point);
    EXPECT_EQ(first ? first->gameObject().name : "", c.expected.empty() ? "" : c.expected.front());
  }
}

TEST_F(Physics2DQueryTest, PointsFindEveryShapeUnderThemInCreationOrder) { ExpectPointCases(); }

// Colliders without a body that stand still are handed to a shared body after a while: they must
// be found exactly where they were, and follow a move at once.
TEST_F(Physics2DQueryTest, StillCollidersAreFoundWhereTheyStandAfterLongAndFollowAMoveAtOnce) {
  GameObject* parent = SceneManager::Active()->Find("parent");
  GameObject* sibling = GameObject::Create("sibling", parent);  // a second collider under the same parent
  sibling->transform().SetLocalPosition({2, 0, 0});
  sibling->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  for (int i = 0; i < 200; ++i) Engine::Step(0.02f);
  ExpectPointCases();
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({10, 7})), (std::vector<std::string>{"sibling"}));
  parent->transform().SetLocalAngleZ(0);  // the child goes from (10, 6) to (11, 5), the sibling to (12, 5)
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({11, 5})), (std::vector<std::string>{"child"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({12, 5})), (std::vector<std::string>{"sibling"}));
  EXPECT_EQ(Physics2D::OverlapPoint({10, 6}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 7}), nullptr);
  for (int i = 0; i < 200; ++i) Engine::Step(0.02f);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({11, 5})), (std::vector<std::string>{"child"}));
  parent->transform().SetLocalAngleZ(90);
  ExpectPointCases();
}

// A collider that has rested long is not looked at by the steps any more: every change that
// moves or reshapes it, on it or anywhere up its chain, must still reach the queries at once.
struct WakeCase {
  const char* name;
  std::function<void(GameObject& top, GameObject& mid, CircleCollider2D& c)> change;
  Vec2 foundAt;  // the collider stands at (41, 30) with radius 0.5 before the change
};

TEST_F(Physics2DQueryTest, ARestingColliderFollowsEveryChangeToItsChainOrItsFields) {
  const WakeCase cases[] = {
      {"own position",
       [](GameObject&, GameObject&, CircleCollider2D& c) {
         c.transform().SetLocalPosition({1, 3, 0});
       },
       {41, 3}},
      {"own x in place",
       [](GameObject&, GameObject&, CircleCollider2D& c) { c.transform().EditLocalPosition().x += 2; },
       {43, 30}},
      {"own scale",
       [](GameObject&, GameObject&, CircleCollider2D& c) {
         c.transform().SetLocalScale({4, 4, 1});
       },
       {42.8f, 30}},
      {"middle turned",
       [](GameObject&, GameObject& mid, CircleCollider2D&) { mid.transform().SetLocalAngleZ(90); },
       {10, 1}},
      {"top moved",
       [](GameObject& top, GameObject&, CircleCollider2D&) {
         top.transform().SetLocalPosition({40, -6, 0});
       },
       {41, 24}},
      {"reparented",
       [](GameObject&, GameObject&, CircleCollider2D& c) { c.gameObject().SetParent(nullptr, false); },
       {1, 30}},
      {"radius", [](GameObject&, GameObject&, CircleCollider2D& c) { c.SetRadius(3); }, {43.5f, 30}},
      {"offset",
       [](GameObject&, GameObject&, CircleCollider2D& c) {
         c.SetOffset({0, -2});
       },
       {41, 28}},
      {"old parent gone",
       [](GameObject&, GameObject& mid, CircleCollider2D& c) {
         c.gameObject().SetParent(nullptr, true);
         GameObject::Destroy(&mid);  // before any step: the world must not touch the dead transform
       },
       {41, 30}},
  };
  for (const WakeCase& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* top = GameObject::Create("top");
    top->transform().SetLocalPosition({40, 0, 0});
    GameObject* mid = GameObject::Create("mid", top);
    GameObject* o = GameObject::Create("resting", mid);
    o->transform().SetLocalPosition({1, 30, 0});
    auto* c = o->AddComponent<CircleCollider2D>();
    for (int i = 0; i < 200; ++i) Engine::Step(0.02f);
    ASSERT_EQ(Names(Physics2D::OverlapPointAll({41, 30})), (std::vector<std::string>{"resting"}));
    k.change(*top, *mid, *c);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(k.foundAt)), (std::vector<std::string>{"resting"}));
    for (int i = 0; i < 200; ++i) Engine::Step(0.02f);  // at rest again, where the change put it
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(k.foundAt)), (std::vector<std::string>{"resting"}));
    GameObject::Destroy(top);
    GameObject::Destroy(o);
    Engine::Step(0.02f);
  }
}

struct MaskCase {
  Vec2 point;
  LayerMask mask;
  std::vector<std::string> expected;
};

TEST_F(Physics2DQueryTest, LayerMasksSelectByTheObjectsLayer) {
  const MaskCase cases[] = {
      {{0, -5}, LayerMask::Of({Layers::Ground}), {"ground"}},
      {{0, -5}, LayerMask::Of({Layers::Default}), {}},
      {{0, 0}, LayerMask::Of({Layers::Ground}), {}},
      {{0, 0}, LayerMask::Everything(), {"circle", "trigger"}},
      {{20, 0}, LayerMask::Everything(), {"hidden"}},
      {{20, 0}, LayerMask::Nothing().With(Layers::IgnoreRaycast), {"hidden"}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ") mask " << c.mask.value);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected);
  }
}

TEST_F(Physics2DQueryTest, CirclesAndBoxesFindWhatTheyOverlap) {
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, -3}, 0.5f)), (std::vector<std::string>{"edge"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-6, 0}, 0.5f)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-2.5f, 1.5f}, 0.3f)), std::vector<std::string>{});  // in the notch
  // Creation order, not distance: the edge is farther than the trigger but older.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, -1.5f}, {1, 4}, 0)),
            (std::vector<std::string>{"circle", "edge", "trigger"}));
  // A thin box turned onto the box's long axis, and the same box unturned beside it.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({4.2f, 1.2f}, {0.2f, 0.2f}, 0)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({3.6f, 0.6f}, {0.2f, 0.2f}, 45)), (std::vector<std::string>{"box"}));
  EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {0.5f, 0.5f}, 0)->gameObject().name, "box");
  EXPECT_EQ(Physics2D::OverlapCircle({50, 50}, 1), nullptr);
}

TEST_F(Physics2DQueryTest, QueriesSeeMovesAndChangesAtOnceAndOnlyLiveColliders) {
  GameObject* circle = GameObject::Create("late");
  auto* c = circle->AddComponent<CircleCollider2D>();
  c->SetRadius(0.1f);  // set after it woke up
  circle->transform().SetLocalPosition({50, 50, 0});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({50.05f, 50})), (std::vector<std::string>{"late"}));
  c->SetRadius(0.01f);
  EXPECT_EQ(Physics2D::OverlapPoint({50.05f, 50}), nullptr);

  // Stable order survives switching off and on: a collider keeps its creation id.
  std::vector<Collider2D*> stack;
  for (const char* name : {"a", "b", "c"}) stack.push_back(Make<CircleCollider2D>(name, {-50, 0}));
  stack[1]->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-50, 0})), (std::vector<std::string>{"a", "c"}));
  stack[1]->SetEnabled(true);
  stack[0]->gameObject().SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-50, 0})), (std::vector<std::string>{"b", "c"}));
  stack[0]->gameObject().SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-50, 0})), (std::vector<std::string>{"a", "b", "c"}));
  // A destroyed object is out of queries at once, before it goes at the end of the frame.
  GameObject::Destroy(&stack[2]->gameObject());
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-50, 0})), (std::vector<std::string>{"a", "b"}));
  Engine::Step(0.0f);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-50, 0})), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Physics2DQueryTest, SelfCrossingOutlineHasNoShapeAndSaysSo) {
  auto* bow = Make<PolygonCollider2D>("bow", {30, 0});
  bow->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_EQ(Physics2D::OverlapPoint({30.2f, 1}), nullptr);
  EXPECT_TRUE(Log::Contains("PolygonCollider2D on 'bow': the outline crosses itself; it has no shape"));
}

}  // namespace
}  // namespace eng
