/*
 * Checks how a RectTransform turns anchors, pivot, offset and size into a screen rectangle, first
 * directly under the canvas, then nested, then scaled. The tests build elements with Element, read
 * ScreenRect, which takes in the rectangles and scales of the parents, and compare it through
 * ExpectRect. The expected numbers assume a canvas of 1920 x 1080.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas = GameObject::Create("Canvas"); canvas->AddComponent<Canvas>(); }
  void TearDown() override { Engine::Shutdown(); }

  // Makes a child of `parent` with its layout fully set, so a test reads as one row of numbers.
  // Anchors and pivot are fractions; `pos` and `size` are in the parent's units.
  static RectTransform* Element(GameObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create("Element", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(aMin, aMax);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  // Compares within a thousandth of a pixel, because fractions of anchors and pivots leave float
  // rounding errors.
  static void ExpectRect(Rect expected, Rect actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.w, actual.w, 1e-3f);
    EXPECT_NEAR(expected.h, actual.h, 1e-3f);
  }
  GameObject* canvas = nullptr;
};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  Rect expected;
};

TEST_F(RectTransformTest, LaysOutInTheCanvasWithTopLeftOriginAndYDown) {
  // With both anchors at one point, the corner is anchor * parent size + pos - pivot * size. For
  // the top-right case x is 1920 - 60 - 50 = 1810 and y is 0 + 40 - 25 = 15. With the anchors
  // apart, size is added to their span: the inset case is 1920 - 40 = 1880 wide and, centred,
  // starts at x 20.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"offset moves down-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {870, 510, 200, 100}},
      {"top-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
      {"bottom-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {1800, 1000, 100, 50}},
      {"top-right anchor, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40}, {100, 50}, {1810, 15, 100, 50}},
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
      {"horizontal stretch at the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}, {0, 10, 1920, 120}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Element(canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(c.expected, rt->ScreenRect());
  }
}

TEST_F(RectTransformTest, NestedElementsLayOutInTheirParentsRect) {
  // The panel covers x 100..500 and y 200..500, so the corner element ends 10 px short of (500,
  // 500) and starts at (440, 450).
  RectTransform* panel = Element(canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  RectTransform* corner = Element(&panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
  ExpectRect({440, 450, 50, 40}, corner->ScreenRect());
  RectTransform* fill = Element(&panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  ExpectRect({110, 210, 380, 280}, fill->ScreenRect());

  // An object without a RectTransform passes its parent's rectangle on.
  GameObject* group = GameObject::Create("Group", &panel->gameObject());
  // Anchored to the middle of the panel's top edge, x = 100 + 200 = 300, and half its width to the
  // left gives 250.
  RectTransform* inGroup = Element(group, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 30});
  ExpectRect({250, 200, 100, 30}, inGroup->ScreenRect());
  ExpectRect(panel->ScreenRect(), RectTransform::ScreenRectOf(*group));
}

TEST_F(RectTransformTest, TransformScaleScalesAboutThePivotAndMultipliesDown) {
  // Unscaled it would start at (860, 490); growing to 300 x 150 about the centre (960, 540) moves
  // the corner to (810, 465).
  RectTransform* button = Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  button->transform().SetLocalScale({1.5f, 1.5f, 1});
  ExpectRect({810, 465, 300, 150}, button->ScreenRect());

  RectTransform* topLeft = Element(canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  topLeft->transform().SetLocalScale({2, 2, 1});
  ExpectRect({100, 100, 400, 200}, topLeft->ScreenRect());  // the pivot corner stays put

  // A child's offset and size are in the parent's units, so the parent's scale applies to both.
  RectTransform* child = Element(&topLeft->gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  ExpectRect({120, 120, 40, 40}, child->ScreenRect());
  // The child's own scale shrinks its size to 20 * 2 * 0.5 = 20 but leaves its offset alone, so
  // the corner stays at 100 + 10 * 2 = 120.
  child->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect({120, 120, 20, 20}, child->ScreenRect());

  // Scale 0 (a tween's start) collapses the element and its children to a point.
  topLeft->transform().SetLocalScale({0, 0, 1});
  ExpectRect({100, 100, 0, 0}, child->ScreenRect());
}

TEST_F(RectTransformTest, SizeIsTheUnscaledAnchorSpanPlusSizeDelta) {
  // The anchors span half of 1920, so the width is 960 - 60 = 900. They meet vertically, which
  // leaves the height at sizeDelta's 40. The scale of 3 must not show in either.
  RectTransform* bar = Element(canvas, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-60, 40});
  bar->transform().SetLocalScale({3, 3, 1});
  EXPECT_NEAR(900, bar->Size().x, 1e-3f);
  EXPECT_NEAR(40, bar->Size().y, 1e-3f);
}

}  // namespace
}  // namespace eng
