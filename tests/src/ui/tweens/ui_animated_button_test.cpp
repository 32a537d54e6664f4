/*
 * Taps an animated button through the input queue and checks the spring of its scale and the click
 * that results. The touch lands on a transparent child image, whose event trigger tells the
 * UIAnimatedButton above it about the press and release and passes the click on to the parent
 * Button or Toggle. Queued input is handled only in the next Step, so each press and each release
 * is followed by one.
 */
#include "src/ui/tweens/ui_animated_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "src/ui/tweens/ui_animated_button_event_trigger.h"
#include "tests/src/ui/tweens/tween_scene.h"

namespace Pelkin {
namespace {

// The middle of a 1920 x 1080 screen, where a control anchored at {0.5, 0.5} with no offset lies.
constexpr eng::Vec2 kCentre{960, 540};

class UIAnimatedButtonTest : public test::TweenScene {
 protected:
  // A button (or toggle) at the screen centre with a child that takes its touches.
  void Make(bool toggle) {
    Boot([&](eng::Scene&) {
      eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
      eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
      eng::GameObject* o = nullptr;
      if (toggle) {
        this->toggle = eng::ui::CreateToggle(canvas, "Sound", "", "", {0.5f, 0.5f}, {0, 0}, {200, 200});
        o = &this->toggle->gameObject();
      } else {
        button = eng::ui::CreateButton(canvas, "Play", "", {0.5f, 0.5f}, {0, 0}, {200, 200});
        button->onClick.AddListener([this] { ++clicks; });
        o = &button->gameObject();
      }
      animated = o->AddComponent<UIAnimatedButton>();
      animated->amplitude = 0.2f;
      eng::Image* hit = eng::ui::CreateImage(o, "Hit", "", {0.5f, 0.5f}, {0, 0}, {0, 0});
      // Stretching makes the child cover its whole parent, so a touch at the centre meets the
      // child first and reaches the parent only through the trigger.
      eng::RectTransform::Of(hit->gameObject())->Stretch();
      hit->color = eng::Color::Clear();
      trigger = hit->gameObject().AddComponent<UIAnimatedButtonEventTrigger>();
    });
  }
  float X() const { return animated->transform().localScale().x; }

  eng::Button* button = nullptr;
  eng::Toggle* toggle = nullptr;
  UIAnimatedButton* animated = nullptr;
  UIAnimatedButtonEventTrigger* trigger = nullptr;
  int clicks = 0;
};

TEST_F(UIAnimatedButtonTest, APressSpringsTheButtonAndTheReleaseSpringsItBackAndClicks) {
  Make(false);
  int downs = 0;
  trigger->onPointerDown.AddListener([&](const eng::PointerEvent&) { ++downs; });
  eng::Input::QueueDown(0, kCentre);
  Step();
  EXPECT_TRUE(animated->clicked);
  EXPECT_EQ(1, downs) << "the trigger's own signals still fire";
  float peak = 0;
  for (int i = 0; i < Frames(0.6f); ++i) {
    // 0.6 s gives the spring time to settle. The peak along the way catches the overshoot, which
    // the final scale no longer shows.
    Step();
    peak = std::max(peak, X());
  }
  EXPECT_GT(peak, 1.2f) << "springs past its pressed size";
  EXPECT_NEAR(1.2f, X(), 2e-3f) << "held: 1 + amplitude x Spring(1)";
  EXPECT_EQ(0, clicks);

  eng::Input::QueueUp(0, kCentre);
  Step();
  EXPECT_FALSE(animated->clicked);
  EXPECT_EQ(1, clicks) << "the click reaches the parent button";
  // Starts above the pressed scale of 1.2, so the first frame already replaces it.
  float low = 2;
  for (int i = 0; i < Frames(0.6f); ++i) {
    Step();
    low = std::min(low, X());
  }
  EXPECT_LT(low, 1.0f) << "the release springs too";
  EXPECT_NEAR(1.0f, X(), 2e-3f);
}

TEST_F(UIAnimatedButtonTest, TheSquashAddsToOtherScaling) {
  Make(false);
  animated->transform().SetLocalScale({2, 2, 1});
  // Setting the flag directly runs the press spring without any touch.
  animated->clicked = true;
  Step(Frames(0.6f));
  // The squash is added, not multiplied: 2 + 0.2 = 2.2, where a factor of 1.2 would give 2.4. The
  // z scale goes from 1 to 1.2 in the same way.
  EXPECT_NEAR(2.2f, X(), 2e-3f);
  EXPECT_NEAR(1.2f, animated->transform().localScale().z, 2e-3f);
}

TEST_F(UIAnimatedButtonTest, AClickFlipsAParentToggleAndALockedButtonStaysQuiet) {
  Make(true);
  ASSERT_FALSE(toggle->isOn());
  eng::Input::QueueDown(0, kCentre);
  Step();
  eng::Input::QueueUp(0, kCentre);
  Step();
  EXPECT_TRUE(toggle->isOn());
  // The toggle is on by now, so a second tap that got through would turn it off and be noticed.
  toggle->interactable = false;
  eng::Input::QueueDown(0, kCentre);
  Step();
  eng::Input::QueueUp(0, kCentre);
  Step();
  EXPECT_TRUE(toggle->isOn());

  // This loads a new scene with a plain button. No listener was added for the toggle, so clicks is
  // still 0 at this point.
  Make(false);
  button->interactable = false;
  eng::Input::QueueDown(0, kCentre);
  Step();
  eng::Input::QueueUp(0, kCentre);
  Step();
  EXPECT_EQ(0, clicks);
}

}  // namespace
}  // namespace Pelkin
