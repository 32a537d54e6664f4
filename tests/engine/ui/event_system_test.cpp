/*
 * Feeds queued touches through whole engine steps and checks which object hears about them. A
 * scene holds a full-screen list with a button inside it; the button counts clicks and the list
 * logs the pointer events that get past the button. A touch goes to the hit object or the nearest
 * parent that handles it, while a drag may be taken over by a parent that wants one. Queued input
 * has no effect until the next step, so the helpers queue one event and then step.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

// Logs the pointer events it receives.
class Recorder : public Component, public PointerHandler {
 public:
  const char* TypeName() const override { return "Recorder"; }
  bool drags = false;
  std::vector<std::string> log;
  // False by default, so a press that wanders off stays a press unless a test asks the list for
  // drags.
  bool WantsDrag() const override { return drags; }
  void OnPointerEnter(const PointerEvent&) override { log.push_back("enter"); }
  void OnPointerExit(const PointerEvent&) override { log.push_back("exit"); }
  void OnPointerDown(const PointerEvent&) override { log.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { log.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { log.push_back("click"); }
  void OnBeginDrag(const PointerEvent&) override { log.push_back("begindrag"); }
  void OnDrag(const PointerEvent&) override { log.push_back("drag"); }
  void OnEndDrag(const PointerEvent&) override { log.push_back("enddrag"); }
};

constexpr int kScene = 9101;
constexpr Vec2 kButtonCentre{960, 540};  // the button is 200x100 around the screen centre
// Over the list but outside the button, which spans x 860 to 1060 and y 490 to 590.
constexpr Vec2 kEmpty{100, 1000};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This hook makes each engine step take in the queued touches. TearDown removes it again,
    // since it outlives the scene.
    Engine::SetInputStep([] { Input::Update(); });
    // The builder fills the fixture's pointers, so they can be used only after the load and the
    // first step below.
    SceneManager::Register({kScene, "Test", [this](Scene&) {
                              canvasObject = ui::CreateCanvas("Canvas", 0);
                              events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
                              list = GameObject::Create("List", canvasObject);
                              list->AddComponent<RectTransform>()->Stretch();
                              listRecorder = list->AddComponent<Recorder>();
                              button = ui::CreateButton(list, "Button", "", {0.5f, 0.5f}, {0, 0}, {200, 100});
                              button->onClick.AddListener([this] { ++clicks; });
                            }, {}});
    SceneManager::LoadScene(kScene);
    Engine::Step(1 / 60.f);
  }
  void TearDown() override {
    Engine::Shutdown();
    // Drops fingers that a test left down, so the next test starts with none.
    Input::Reset();
    Engine::SetInputStep(nullptr);
  }
  static void Step() { Engine::Step(1 / 60.f); }
  static void Down(Vec2 p, int finger = 0) { Input::QueueDown(finger, p); Step(); }
  static void MoveTo(Vec2 p, int finger = 0) { Input::QueueMove(finger, p); Step(); }
  static void Up(Vec2 p, int finger = 0) { Input::QueueUp(finger, p); Step(); }
  // The press and the release fall in two separate frames.
  void Tap(Vec2 p) { Down(p); Up(p); }

  GameObject* canvasObject = nullptr;
  GameObject* list = nullptr;
  Recorder* listRecorder = nullptr;
  EventSystem* events = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(EventSystemTest, ATapClicksOnceAndShowsThePressWhileHeld) {
  ASSERT_EQ(events, EventSystem::current());
  Down(kButtonCentre);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->pressedColor, button->targetGraphic->stateTint());
  EXPECT_EQ(0, clicks);
  Up(kButtonCentre);
  EXPECT_EQ(1, clicks);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->normalColor, button->targetGraphic->stateTint());
  // Further frames without input must not repeat the click.
  Step();
  Step();
  EXPECT_EQ(1, clicks);
  EXPECT_TRUE(listRecorder->log.empty()) << "the button handled the press; its parent is not told";
}

TEST_F(EventSystemTest, HandlerGetsEnterDownUpClickExitInOrder) {
  Tap(kEmpty);  // over the stretched list, which has no graphic: nothing is hit
  EXPECT_TRUE(listRecorder->log.empty());
  auto* img = list->AddComponent<Image>();
  // A fully transparent image is still hit, so it gives the list a touch area without showing
  // anything.
  img->color = Color::Clear();
  Tap(kEmpty);
  // The exit comes last because a lifted finger no longer points at anything.
  EXPECT_EQ((std::vector<std::string>{"enter", "down", "up", "click", "exit"}), listRecorder->log);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectDoesNotClick) {
  Down(kButtonCentre);
  MoveTo(kEmpty);
  EXPECT_TRUE(button->isPressed()) << "still held; nothing took a drag";
  Up(kEmpty);
  EXPECT_EQ(0, clicks);
  EXPECT_FALSE(button->isPressed());

  // Back over the button before release: a click (a wobbling finger is still a tap).
  Down(kButtonCentre);
  MoveTo(kEmpty);
  // The offset 40,20 stays within the button's half size of 100 by 50, so the release finds the
  // object that was pressed.
  MoveTo(kButtonCentre + Vec2{40, 20});
  Up(kButtonCentre + Vec2{40, 20});
  EXPECT_EQ(1, clicks);
}

TEST_F(EventSystemTest, ADragStartsAtTheThresholdAndThenNeverClicks) {
  listRecorder->drags = true;
  struct Case {
    int threshold;
    float move;
    bool drags;
  };
  // The threshold itself counts as a drag: with 10, a move of 9 is still a tap and a move of 10 is
  // not. All the moves stay on the button, so a missing click can only come from the drag.
  const Case cases[] = {{10, 9, false}, {10, 10, true}, {10, 30, true}, {30, 29, false}, {0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", move " << c.move);
    events->SetDragThreshold(c.threshold);
    EXPECT_EQ(c.threshold, events->dragThreshold());
    listRecorder->log.clear();
    clicks = 0;
    Down(kButtonCentre);
    MoveTo(kButtonCentre + Vec2{c.move, 0});
    // The press belongs to the button, but the drag goes to its parent, the list, which asked for
    // it. That is why the list's log has no enter or down.
    EXPECT_EQ(c.drags, events->IsDragging(0));
    // The drag takes the finger from the button at once.
    EXPECT_EQ(!c.drags, button->isPressed());
    using Log = std::vector<std::string>;
    // The first drag event follows the start in the same frame, so the move that crosses the
    // threshold is not lost.
    EXPECT_EQ(c.drags ? (Log{"begindrag", "drag"}) : Log{}, listRecorder->log);
    Up(kButtonCentre + Vec2{c.move, 0});
    EXPECT_EQ(c.drags ? 0 : 1, clicks);
    EXPECT_EQ(c.drags ? (Log{"begindrag", "drag", "enddrag"}) : Log{}, listRecorder->log);
    EXPECT_FALSE(events->IsDragging(0));
  }
}

TEST_F(EventSystemTest, CancelEndsThePressAndTheDragWithoutAClick) {
  listRecorder->drags = true;
  Down(kButtonCentre);
  Input::QueueCancel(0);
  Step();
  EXPECT_EQ(0, clicks);
  EXPECT_FALSE(button->isPressed());
  // The cancelled press must also be forgotten, or a later release could still find an object to
  // click.
  EXPECT_EQ(nullptr, events->PressedObject(0));

  Down(kButtonCentre);
  MoveTo(kButtonCentre + Vec2{50, 0});
  ASSERT_TRUE(events->IsDragging(0));
  Input::QueueCancelAll();
  Step();
  EXPECT_FALSE(events->IsDragging(0));
  // A cancelled drag still sends its end, so the handler can finish what it began. The log was not
  // cleared, which also shows that the cancelled press before it told the list nothing.
  EXPECT_EQ((std::vector<std::string>{"begindrag", "drag", "enddrag"}), listRecorder->log);
  EXPECT_EQ(0, clicks);

  // A finger dropped from the touch list without an end, and a system switched off mid-press.
  Down(kButtonCentre);
  // The finger vanishes without an up or a cancel event, so the system has to notice its absence
  // in the next step.
  Input::Reset();
  Step();
  EXPECT_FALSE(button->isPressed());
  Down(kButtonCentre);
  // Switching the system off lets go of the button at once, without a step. The release that
  // follows finds no press to complete.
  events->SetEnabled(false);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(nullptr, EventSystem::current());
  Up(kButtonCentre);
  EXPECT_EQ(0, clicks);
}

TEST_F(EventSystemTest, NonInteractableButtonsIgnoreTaps) {
  button->interactable = false;
  Down(kButtonCentre);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->disabledColor, button->targetGraphic->stateTint());
  Up(kButtonCentre);
  EXPECT_EQ(0, clicks);

  button->interactable = true;
  auto* group = list->AddComponent<CanvasGroup>();
  group->interactable = false;
  // The button's own flag is still true here. The answer also takes in the groups above it.
  EXPECT_FALSE(button->IsInteractable());
  Tap(kButtonCentre);
  EXPECT_EQ(0, clicks);
  // A disabled group no longer counts, although its interactable flag is still false.
  group->SetEnabled(false);
  Tap(kButtonCentre);
  EXPECT_EQ(1, clicks);
}

TEST_F(EventSystemTest, PlainHandlersStillHearTapsUnderANonInteractableGroup) {
  // A locked entry's tap area reports taps even though its controls are off.
  list->AddComponent<CanvasGroup>()->interactable = false;
  // The area spans 50 to 150 in both directions, well away from the button.
  auto* area = ui::CreateImage(list, "Area", "", {0, 0}, {100, 100}, {100, 100});
  auto* rec = area->gameObject().AddComponent<Recorder>();
  Tap({100, 100});
  EXPECT_EQ((std::vector<std::string>{"enter", "down", "up", "click", "exit"}), rec->log);
}

TEST_F(EventSystemTest, IsPointerOverUIFollowsTheFinger) {
  EXPECT_FALSE(events->IsPointerOverUI(0));
  Down(kButtonCentre);
  EXPECT_TRUE(events->IsPointerOverUI(0));
  // A finger that is not down is over nothing.
  EXPECT_FALSE(events->IsPointerOverUI(1));
  MoveTo(kEmpty);
  EXPECT_FALSE(events->IsPointerOverUI(0));
  // Finger 0 is still down on the empty spot, so this shows that each finger is looked up by its
  // own number.
  Down(kButtonCentre, 1);
  EXPECT_TRUE(events->IsPointerOverUI(1));
}

TEST_F(EventSystemTest, TwoFingersClickIndependently) {
  // Both touches are queued before a single step, so they arrive in the same frame.
  Input::QueueDown(0, kButtonCentre);
  Input::QueueDown(1, kButtonCentre + Vec2{50, 0});
  Step();
  // Finger 0 leaves the button without a click, and the button must stay pressed for the other
  // finger.
  Up(kEmpty, 0);
  EXPECT_EQ(0, clicks);
  EXPECT_TRUE(button->isPressed()) << "finger 1 still holds it";
  // Finger 1 went down 50 pixels to the right. Its release at the centre is on the same button, so
  // it clicks.
  Up(kButtonCentre, 1);
  EXPECT_EQ(1, clicks);
  EXPECT_FALSE(button->isPressed());
}

}  // namespace
}  // namespace eng
