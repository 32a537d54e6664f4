/*
 * Drives a ScrollRect with queued touches and wheel notches, and checks where its content ends up.
 * The fixture registers a scene with a masked view, a tall content holding two buttons, and a
 * scrollbar linked to the view. The helpers queue one input event and step one frame, so input,
 * event system and scrolling run as they do in the engine's loop. The tests then read the
 * content's offset through y(), which is 0 at the top and -700 at the bottom.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

constexpr int kScene = 9102;
// The view is 400x300 around the screen centre: x 760..1160, y 390..690. Its content is 400x1000,
// hanging from the view's top, so it scrolls 700 px. `top` sits 60 px below the content's top edge
// (screen y 450); `hidden` 400 px below it (screen y 790, outside the view).
constexpr Vec2 kTop{960, 450};
constexpr Vec2 kHidden{960, 790};
// Lies on neither button while the content is at rest: `top` covers y 410..490 and `hidden`
// 750..830. A press here meets the list itself.
constexpr Vec2 kInView{960, 600};

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Queued events reach the scene only through Input::Update, so it has to be installed as the
    // engine's input step before the first frame.
    Engine::SetInputStep([] { Input::Update(); });
    SceneManager::Register({kScene, "ScrollTest", [this](Scene&) {
                              GameObject* canvas = ui::CreateCanvas("Canvas", 0);
                              events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
                              Image* back = ui::CreateImage(canvas, "View", "", {0.5f, 0.5f}, {0, 0}, {400, 300});
                              GameObject* view = &back->gameObject();
                              view->AddComponent<RectMask>();
                              GameObject* c = GameObject::Create("Content", view);
                              content = c->AddComponent<RectTransform>();
                              // The content takes the view's width and hangs by its top centre
                              // from the view's top edge. That makes anchoredPosition.y the scroll
                              // offset itself, negative once scrolled down.
                              content->SetAnchors({0, 0}, {1, 0});
                              content->pivot = {0.5f, 0};
                              content->sizeDelta = {0, 1000};
                              top = ui::CreateButton(c, "Top", "", {0.5f, 0}, {0, 60}, {300, 80});
                              top->onClick.AddListener([this] { ++topClicks; });
                              hidden = ui::CreateButton(c, "Hidden", "", {0.5f, 0}, {0, 400}, {300, 80});
                              hidden->onClick.AddListener([this] { ++hiddenClicks; });
                              // A vertical bar right of the view, its handle filling it across.
                              Image* track = ui::CreateImage(canvas, "Bar", "", {0.5f, 0.5f}, {230, 0}, {20, 300});
                              bar = track->gameObject().AddComponent<Scrollbar>();
                              bar->direction = Scrollbar::Direction::BottomToTop;
                              Image* handle = ui::CreateImage(&track->gameObject(), "Handle", "", {0, 0}, {0, 0}, {0, 0});
                              // The handle lets touches through to the track, which is the object
                              // carrying the Scrollbar.
                              handle->raycastTarget = false;
                              RectTransform::Of(handle->gameObject())->Stretch();
                              bar->handleRect = RectTransform::Of(handle->gameObject());
                              scroll = view->AddComponent<ScrollRect>();
                              scroll->content = content;
                              scroll->horizontal = false;
                              scroll->verticalScrollbar = bar;
                            }, {}});
    SceneManager::LoadScene(kScene);
    Step();
  }
  // The input queue and the input step are shared by the whole process, so they are put back for
  // the next test once the engine has shut down.
  void TearDown() override {
    Engine::Shutdown();
    Input::Reset();
    Engine::SetInputStep(nullptr);
  }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Step(1 / 60.f);
  }
  static void Down(Vec2 p) { Input::QueueDown(0, p); Step(); }
  static void MoveTo(Vec2 p) { Input::QueueMove(0, p); Step(); }
  static void Up(Vec2 p) { Input::QueueUp(0, p); Step(); }
  // Down at `from`, past the threshold with one move (the drag starts there), then by `by`.
  static void Drag(Vec2 from, float by, bool lift = true) {
    Down(from);
    Vec2 start = from + Vec2{0, by < 0 ? -15.0f : 15.0f};
    MoveTo(start);
    MoveTo(start + Vec2{0, by});
    if (lift) Up(start + Vec2{0, by});
  }
  float y() const { return content->anchoredPosition.y; }

  EventSystem* events = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* top = nullptr;
  Button* hidden = nullptr;
  Scrollbar* bar = nullptr;
  int topClicks = 0, hiddenClicks = 0;
};

TEST_F(ScrollRectTest, ADragPastTheThresholdScrollsAndTakesTheFingerFromTheButton) {
  // The helper's 15 px step and the wobble test's small move both depend on this number, so a
  // different threshold stops the test here.
  ASSERT_EQ(10, events->dragThreshold());
  Drag(kTop, -100, false);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_FLOAT_EQ(-100, y()) << "the content follows the finger from where the drag began";
  EXPECT_FALSE(top->isPressed());
  Up(kTop);
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_EQ(0, topClicks);
  EXPECT_EQ(0.0f, scroll->horizontalNormalizedPosition()) << "the horizontal axis is off";
}

TEST_F(ScrollRectTest, AWobbleBelowTheThresholdIsStillAClick) {
  Down(kTop);
  // The finger moves about 6.7 px, the length of (3, 6), which is under the threshold of 10.
  MoveTo(kTop + Vec2{3, 6});
  Up(kTop + Vec2{3, 6});
  EXPECT_EQ(1, topClicks);
  EXPECT_EQ(0.0f, y());
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(kInView, 200);  // pulls down past the top
  EXPECT_EQ(0.0f, y());
  // The finger ends at y -315, above the screen, and the drag still counts. The limit is the
  // view's height less the content's, 300 - 1000 = -700.
  Drag(kInView, -900);  // far past the bottom
  EXPECT_FLOAT_EQ(-700, y());
  Step(60);
  EXPECT_FLOAT_EQ(-700, y());
  EXPECT_EQ((Vec2{0, 0}), scroll->velocity());
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  // Without inertia only the spring moves the content after the release, so the frames below
  // measure nothing else.
  scroll->inertia = false;
  Drag(kInView, 200, false);
  float pulled = y();
  EXPECT_GT(pulled, 20.0f);
  EXPECT_LT(pulled, 150.0f) << "resists the pull";
  // Same point as the last move (15 + 200), so the release adds no movement of its own.
  Up(kInView + Vec2{0, 215});
  float last = y();
  // Sixty frames are one second, by which time the content must be back within a thousandth of a
  // pixel.
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_LE(y(), last + 1e-4f) << "springs straight back, frame " << i;
    EXPECT_GE(y(), 0.0f) << "without passing the edge";
    last = y();
  }
  EXPECT_NEAR(0, y(), 1e-3f);
  EXPECT_EQ(0.0f, scroll->velocity().y);
}

TEST_F(ScrollRectTest, AFlickGlidesSlowsDownAndAFingerStopsIt) {
  Down(kInView);
  // One move of 15 px per frame is 900 px a second. The lift comes at the last position, so the
  // speed is that of the moves.
  for (int i = 1; i <= 6; ++i) MoveTo(kInView + Vec2{0, -15.0f * i});
  Up(kInView + Vec2{0, -90});
  float released = y();
  EXPECT_LT(scroll->velocity().y, -100.0f) << "flung upwards";
  Step(10);
  EXPECT_LT(y(), released) << "keeps gliding";
  // Scrolling down the list gives a negative velocity; the sign is turned so that a smaller number
  // means slower.
  float speed = -scroll->velocity().y;
  Step(10);
  EXPECT_LT(-scroll->velocity().y, speed) << "slows down";

  Down(kInView);
  EXPECT_EQ((Vec2{0, 0}), scroll->velocity()) << "a finger on the list stops it";
  float held = y();
  Step(5);
  EXPECT_EQ(held, y());
  Up(kInView);
  // Four seconds are ample for any remaining motion to die out, and the content must then rest
  // inside its range.
  Step(240);
  EXPECT_EQ((Vec2{0, 0}), scroll->velocity());
  EXPECT_LE(y(), 0.0f);
  EXPECT_GE(y(), -700.0f);
}

TEST_F(ScrollRectTest, TheWheelScrollsByNotchesWithinTheEdges) {
  Input::QueueScroll(kInView, {0, -1});  // towards the user: further down the list
  Step();
  EXPECT_FLOAT_EQ(-60, y());
  // One notch is 60 px, so three notches back would overshoot the top by 120 px.
  Input::QueueScroll(kInView, {0, 3});
  Step();
  EXPECT_EQ(0.0f, y()) << "stops at the top";
  Input::QueueScroll({100, 100}, {0, -1});  // not over the view
  Step();
  EXPECT_EQ(0.0f, y());
  // All twenty notches land in one frame and add up to 1200 px, past the 700 px there are to
  // scroll.
  for (int i = 0; i < 20; ++i) Input::QueueScroll(kInView, {0, -1});
  Step();
  EXPECT_FLOAT_EQ(-700, y());
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsHiddenFromTouches) {
  // The point is inside the button's own rectangle but below the view, which ends at y 690.
  Down(kHidden);
  Up(kHidden);
  EXPECT_EQ(0, hiddenClicks) << "clipped by the mask";
  // Position 1 is the top of the list and 0 the bottom, so 0.5 is half of the 700 px.
  scroll->SetVerticalNormalizedPosition(0.5f);  // 350 px down: the item is now at screen y 440
  EXPECT_FLOAT_EQ(-350, y());
  Down(kHidden - Vec2{0, 350});
  Up(kHidden - Vec2{0, 350});
  EXPECT_EQ(1, hiddenClicks);
}

TEST_F(ScrollRectTest, TheScrollbarFollowsTheContentAndMovesIt) {
  Step();
  EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition()) << "at the top";
  EXPECT_FLOAT_EQ(1, bar->value());
  EXPECT_FLOAT_EQ(0.3f, bar->size()) << "300 of 1000 px shown";
  // The track's y runs downwards, so the top 0.3 of it is anchors 0 to 0.3, which is 90 of its 300
  // px.
  EXPECT_FLOAT_EQ(0, bar->handleRect->anchorMin.y) << "bottom-to-top bar: value 1 puts the handle at the top";
  EXPECT_FLOAT_EQ(0.3f, bar->handleRect->anchorMax.y);

  scroll->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_FLOAT_EQ(-700, y());
  EXPECT_FLOAT_EQ(0, bar->value());

  // No frame is stepped before the check, so the bar has to move the content within the call.
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(-350, y());
  // Dragging the bar's handle from its middle to the track's top end scrolls back up.
  Rect handle = bar->handleRect->ScreenRect();
  Down(handle.Center());
  MoveTo(handle.Center() + Vec2{0, -15});
  // From the middle the handle needs 105 px to reach the end, half of 300 - 90. The finger travels
  // 150 px, so the value must stop at 1.
  MoveTo({handle.Center().x, 390});
  Up({handle.Center().x, 390});
  EXPECT_FLOAT_EQ(1, bar->value());
  EXPECT_NEAR(0, y(), 1e-3f);
}

}  // namespace
}  // namespace eng
