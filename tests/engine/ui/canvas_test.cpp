/*
 * Checks which graphic a touch point reaches and in what order a canvas lists its graphics,
 * without starting a backend. The fixture puts two overlapping images on one canvas, and the tests
 * then change siblings, parents, groups or sorting orders and ask again what lies at the same
 * points. The rule behind them is that the graphic drawn last is hit first, unless something stops
 * it from catching touches.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

// Objects are made in the running (empty) scene, so they wake at once.
class CanvasRaycastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = ui::CreateCanvas("Canvas", 0);
    under = ui::CreateImage(canvas, "Under", "", {0.5f, 0.5f}, {0, 0}, {400, 400});
    over = ui::CreateImage(canvas, "Over", "", {0.5f, 0.5f}, {100, 0}, {400, 400});
  }
  void TearDown() override { Engine::Shutdown(); }
  static GameObject* Top(Vec2 p) {
    Graphic* g = Canvas::Raycast(p);
    return g ? &g->gameObject() : nullptr;
  }
  GameObject* canvas = nullptr;
  Image* under = nullptr;
  Image* over = nullptr;
  // Under spans x 760 to 1160 and Over x 860 to 1260, both y 340 to 740. So 1000 lies in both and
  // 800 in Under alone.
  static constexpr Vec2 kBoth{1000, 540};
  static constexpr Vec2 kUnderOnly{800, 540};
};

TEST_F(CanvasRaycastTest, PicksTheTopMostTargetInDrawOrder) {
  EXPECT_EQ(&over->gameObject(), Top(kBoth));
  EXPECT_EQ(&under->gameObject(), Top(kUnderOnly));
  EXPECT_EQ(nullptr, Top({10, 10}));
  // A child draws over its parent, so it is hit first.
  auto* child = ui::CreateImage(&under->gameObject(), "Child", "", {0, 0}, {50, 50}, {100, 100});
  // The child's centre is at 810,390, left of Over, so only the child and its parent compete for
  // this point.
  EXPECT_EQ(&child->gameObject(), Top(RectTransform::ScreenRectOf(child->gameObject()).Center()));
  // Moving Under behind its sibling in the list puts it on top. Its child ends at x 860 and so
  // does not reach the probed point.
  under->gameObject().SetAsLastSibling();
  EXPECT_EQ(&under->gameObject(), Top(kBoth));
}

TEST_F(CanvasRaycastTest, SkipsWhatDoesNotCatchTouches) {
  struct Case {
    const char* name;
    void (*apply)(Image& over);
  };
  // Each case changes Over or what holds it. If Over is skipped as it should be, the touch falls
  // through to Under.
  const Case cases[] = {
      {"raycastTarget off", [](Image& o) { o.raycastTarget = false; }},
      {"object inactive", [](Image& o) { o.gameObject().SetActive(false); }},
      {"image disabled", [](Image& o) { o.SetEnabled(false); }},
      {"group does not block raycasts",
       [](Image& o) { o.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"parent group does not block raycasts",
       [](Image& o) {
         // The holder joins the canvas as its last child, so Over would still be on top. Only the
         // group's setting can let the touch through.
         GameObject* holder = GameObject::Create("Holder", o.gameObject().parent());
         holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         o.gameObject().SetParent(holder);
       }},
      {"parent inactive",
       [](Image& o) {
         GameObject* holder = GameObject::Create("Holder", o.gameObject().parent());
         o.gameObject().SetParent(holder);
         holder->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework calls SetUp once per test, not per case, so the scene is rebuilt by hand.
    // This also renews the under and over pointers.
    Engine::Shutdown();
    SetUp();
    c.apply(*over);
    EXPECT_EQ(&under->gameObject(), Top(kBoth));
  }
  // A transparent group still blocks: only blocksRaycasts lets touches through.
  Engine::Shutdown();
  SetUp();
  over->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(&over->gameObject(), Top(kBoth));
}

TEST_F(CanvasRaycastTest, HigherSortingOrderCanvasesAreHitFirst) {
  GameObject* popup = ui::CreateCanvas("Popup", 5);
  auto* panel = ui::CreateImage(popup, "Panel", "", {0.5f, 0.5f}, {0, 0}, {800, 800});
  EXPECT_EQ(&panel->gameObject(), Top(kBoth));
  popup->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(&over->gameObject(), Top(kBoth));
  // The panel spans y 140 to 940 and the two images start at y 340, so this point finds the panel
  // even from the lowest canvas.
  EXPECT_EQ(&panel->gameObject(), Top({960, 200}));
  // A canvas nested in another is a layer of its own with its own order.
  popup->SetParent(canvas);
  // With order 5 again the nested canvas beats its parent's images, and switching it off below
  // gives the touch back to Over.
  popup->GetComponent<Canvas>()->sortingOrder = 5;
  EXPECT_EQ(&panel->gameObject(), Top(kBoth));
  popup->SetActive(false);
  EXPECT_EQ(&over->gameObject(), Top(kBoth));
}

TEST_F(CanvasRaycastTest, CollectsGraphicsInDrawOrderWithGroupAlpha) {
  auto* group = under->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* child = ui::CreateImage(&under->gameObject(), "Child", "", {0.5f, 0.5f}, {0, 0}, {10, 10});
  child->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  std::vector<Canvas::Item> items;
  canvas->GetComponent<Canvas>()->Collect(items);
  // The list runs parent, child, then next sibling. Alphas multiply down the tree, so the child
  // gets 0.5 * 0.5 = 0.25 while Over, outside the group, keeps 1.
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ(under, items[0].graphic);
  EXPECT_EQ(child, items[1].graphic);
  EXPECT_EQ(over, items[2].graphic);
  EXPECT_FLOAT_EQ(0.5f, items[0].group.alpha);
  EXPECT_FLOAT_EQ(0.25f, items[1].group.alpha);
  EXPECT_FLOAT_EQ(1.0f, items[2].group.alpha);
}

}  // namespace
}  // namespace eng
