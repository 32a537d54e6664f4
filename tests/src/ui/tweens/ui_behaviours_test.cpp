// The small interface behaviours: pulse, self-destruction, switches, layout fixes, scroll fixes,
// the locked-click sound, staggered pop-ins and the curves holder.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/sound_controller.h"
#include "src/partner/partner_settings.h"
#include "src/ui/tweens/animated_image.h"
#include "src/ui/tweens/animation_curves_holder.h"
#include "src/ui/tweens/background_ui.h"
#include "src/ui/tweens/canvas_container_resize.h"
#include "src/ui/tweens/destroy_self.h"
#include "src/ui/tweens/destroy_timer.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/scaler_ui.h"
#include "src/ui/tweens/scroll_rect_fix.h"
#include "src/ui/tweens/switch_object.h"
#include "src/ui/tweens/ui_click_disabled.h"
#include "src/ui/tweens/ui_pulsate.h"
#include "src/ui/tweens/ui_scrollbar_fix.h"
#include "tests/src/ui/tweens/tween_scene.h"

namespace Pelkin {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

class UIBehavioursTest : public test::TweenScene {};

TEST_F(UIBehavioursTest, PulsateFollowsTheEngineClock) {
  UIPulsate* p = nullptr;
  Boot([&](eng::Scene&) {
    p = GameObject::Create("Badge")->AddComponent<UIPulsate>();
    p->frequency = 3;
    p->amplitude = 0.1f;
  });
  // The expected value is computed anew from the engine time after each step, so a pulse with a
  // clock of its own would drift away from it. The x and y scales must match exactly to keep the
  // shape.
  for (int i = 0; i < 20; ++i) {
    Step();
    float want = 1 + 0.1f * static_cast<float>(std::sin(3 * eng::Time::time));
    ASSERT_NEAR(want, p->transform().localScale().x, 1e-5f);
    ASSERT_EQ(p->transform().localScale().x, p->transform().localScale().y);
  }
}

TEST_F(UIBehavioursTest, DestroySelfAndDestroyTimerRemoveTheirObjectOnTime) {
  // Refs are used because the test asks about objects that may be gone: a Ref turns false once its
  // object is destroyed, while a raw pointer would dangle.
  eng::Ref<GameObject> self, timed;
  DestroyTimer* timer = nullptr;
  Boot([&](eng::Scene&) {
    self = GameObject::Create("Effect");
    self->AddComponent<DestroySelf>()->timer = 0.5f;
    timed = GameObject::Create("Later");
    timer = timed->AddComponent<DestroyTimer>();
  });
  // 28 of the 30 frames pass with the object still there, and two more bring it to its end. The
  // quarter second below is split the same way, as 13 + 2 of 15 frames.
  Step(Frames(0.5f) - 2);
  EXPECT_TRUE(self);
  Step(2);
  EXPECT_FALSE(self);
  Step(Frames(2));
  EXPECT_TRUE(timed) << "nothing before DestroyIn";
  // The timer pointer is valid here only because its object has just been found alive. It must not
  // be used after the steps below.
  timer->DestroyIn(0.25f);
  Step(Frames(0.25f) - 2);
  EXPECT_TRUE(timed);
  Step(2);
  EXPECT_FALSE(timed);
}

TEST_F(UIBehavioursTest, SwitchObjectShowsItsObjectOnlyWhileThePartnerSwitchIsOff) {
  // Partner settings outlive a scene, so they are reset before the cases and again at the end to
  // keep other tests apart.
  PartnerSettings::ResetForTests();
  struct Case {
    const char* id;
    bool shown;
  };
  for (Case c : {Case{"400", false}, Case{"12345", true}}) {  // "400" is on in the partner settings
    SCOPED_TRACE(c.id);
    GameObject* target = nullptr;
    SwitchObject* sw = nullptr;
    Boot([&](eng::Scene&) {
      target = GameObject::Create("Offer");
      // The target starts in the opposite state from the one expected, so the check passes only if
      // the switch really set it.
      target->SetActive(!c.shown);
      sw = GameObject::Create("Switch")->AddComponent<SwitchObject>();
      sw->m_SwitchID = c.id;
      sw->m_ControllerObj = target;
    });
    EXPECT_EQ(c.shown, target->activeSelf());
    // Turned the wrong way round again, so the second check proves that enabling repeats the
    // decision.
    target->SetActive(!c.shown);
    sw->SetEnabled(false);
    sw->SetEnabled(true);
    EXPECT_EQ(c.shown, target->activeSelf()) << "checked again each time it is enabled";
  }
  PartnerSettings::ResetForTests();
}

TEST_F(UIBehavioursTest, LayoutFixesSizeContainersBackgroundsAndScalers) {
  eng::RectTransform *list = nullptr, *wide = nullptr, *square = nullptr, *panel = nullptr;
  CanvasContainerResize* resize = nullptr;
  Boot([&](eng::Scene&) {
    GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    eng::Image* content = eng::ui::CreateImage(canvas, "Content", "", {0.5f, 0}, {0, 0}, {400, 10});
    // The lowest and highest offsets are -50 and 300, which gives a height of 350. The items' own
    // height of 100 is not part of it.
    for (float y : {0.f, 150.f, 300.f, -50.f})
      eng::ui::CreateImage(&content->gameObject(), "Item", "", {0.5f, 0}, {0, y}, {100, 100});
    eng::Image* holder = eng::ui::CreateImage(canvas, "List", "", {0.5f, 0}, {0, 0}, {400, 10});
    list = eng::RectTransform::Of(holder->gameObject());
    // The component sits on one object and measures another: it resizes the list to fit the
    // children of Content.
    resize = holder->gameObject().AddComponent<CanvasContainerResize>();
    resize->contentTransform = eng::RectTransform::Of(content->gameObject());

    eng::Image* wall = eng::ui::CreateImage(canvas, "Wall", "art/room/back_wall.svg", {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Both pictures begin at 10 x 10, so the sizes checked below come from BackgroundUI and not
    // from the scene.
    wall->gameObject().AddComponent<BackgroundUI>();
    wide = eng::RectTransform::Of(wall->gameObject());
    eng::Image* puff = eng::ui::CreateImage(canvas, "Puff", "art/effects/puff.svg", {0.5f, 0.5f}, {0, 0}, {10, 10});
    puff->gameObject().AddComponent<BackgroundUI>();
    square = eng::RectTransform::Of(puff->gameObject());

    eng::Image* p = eng::ui::CreateImage(canvas, "Panel", "", {0.5f, 0.5f}, {0, 0}, {1600, 400});
    // The panel is 320 narrower than the 1920 canvas, and the scaler adds that share to its scale:
    // 1 + 320 / 1920 is about 1.167.
    p->gameObject().AddComponent<ScalerUI>();
    panel = eng::RectTransform::Of(p->gameObject());
  });
  EXPECT_NEAR(1 + 320 / 1920.f, panel->transform().localScale().x, 1e-5f) << "scaled when created";
  Step();
  EXPECT_TRUE(resize->_updated);
  EXPECT_EQ((Vec2{400, 350}), list->Size()) << "spread of -50..300, width kept";
  // Moving an item to 900 would make the spread 950 if it were measured again. The height staying
  // at 350 shows that it is not.
  resize->contentTransform->gameObject().children().front()->GetComponent<eng::RectTransform>()->anchoredPosition.y = 900;
  Step();
  EXPECT_EQ(350.0f, list->Size().y) << "first frame only";
  // 2880 / 1080 is about 2.67, wider than the canvas at 1.78, so the height is matched and the
  // width runs over the sides.
  EXPECT_EQ((Vec2{2880, 1080}), wide->Size()) << "a wide picture keeps its aspect at the canvas height";
  EXPECT_EQ((Vec2{1920, 1080}), square->Size()) << "a narrower one is stretched to the canvas width";
}

TEST_F(UIBehavioursTest, ALockedControlSaysNotEnoughWhenClicked) {
  eng::CanvasGroup* group = nullptr;
  Boot([&](eng::Scene&) {
    GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    GameObject::Create("Sound")->AddComponent<SoundController>();
    eng::Image* entry = eng::ui::CreateImage(canvas, "Entry", "", {0.5f, 0.5f}, {0, 0}, {300, 200});
    group = entry->gameObject().AddComponent<eng::CanvasGroup>();
    // The group is what locks the entry. UIClickDisabled reacts to clicks while it is not
    // interactable and keeps quiet otherwise.
    group->interactable = false;
    entry->gameObject().AddComponent<UIClickDisabled>();
  });
  // One press and release at the centre of the entry. The history is cleared first and returned by
  // value, so each result holds the sounds of that tap alone and is not touched by the next one.
  auto tap = [&] {
    SoundController::ClearHistory();
    eng::Input::QueueDown(0, {960, 540});
    Step();
    eng::Input::QueueUp(0, {960, 540});
    Step();
    return SoundController::History();
  };
  // Comparing the whole list also rules out a second sound from the same tap.
  EXPECT_EQ(std::vector<Sounds>{Sounds::NotEnough}, tap());
  group->interactable = true;
  EXPECT_TRUE(tap().empty());
}

// Takes drags itself, as a draggable sticker in a list does.
class Grabber : public eng::Component, public eng::PointerHandler {
 public:
  const char* TypeName() const override { return "Grabber"; }
  // Asking for drags makes the event system give them to this component instead of the scroll list
  // above it, which is the situation ScrollRectFix has to deal with.
  bool WantsDrag() const override { return true; }
  int drags = 0;
  void OnDrag(const eng::PointerEvent&) override { ++drags; }
};

TEST_F(UIBehavioursTest, ScrollFixesLetItemsScrollTheirListAndABarDriveIt) {
  eng::ScrollRect* scroll = nullptr;
  eng::RectTransform* content = nullptr;
  Grabber* grabber = nullptr;
  GameObject* item = nullptr;
  eng::Scrollbar* bar = nullptr;
  UIScrollbarFix* barFix = nullptr;
  Boot([&](eng::Scene&) {
    GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    eng::Image* view = eng::ui::CreateImage(canvas, "Bar", "", {0.5f, 0.5f}, {0, 0}, {600, 200});
    GameObject* c = GameObject::Create("Stickers", &view->gameObject());
    content = c->AddComponent<eng::RectTransform>();
    // The content is fixed to the left edge of the view and stretched over its height. With the
    // pivot on the left too, x = 0 is the start of the list and scrolling onward makes x negative.
    content->SetAnchors({0, 0}, {0, 1});
    content->pivot = {0, 0.5f};
    content->sizeDelta = {2000, 0};
    item = &eng::ui::CreateImage(c, "Sticker", "", {0, 0.5f}, {300, 0}, {150, 150})->gameObject();
    grabber = item->AddComponent<Grabber>();
    scroll = view->gameObject().AddComponent<eng::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the list stops where the finger leaves it, so the distance can be compared
    // exactly.
    scroll->inertia = false;
    eng::Image* track = eng::ui::CreateImage(canvas, "Track", "", {0.5f, 0.5f}, {0, 300}, {20, 300});
    bar = track->gameObject().AddComponent<eng::Scrollbar>();
    barFix = GameObject::Create("BarFix")->AddComponent<UIScrollbarFix>();
    barFix->scrollbar = bar;
    // Kept off during the drags, so the bar cannot write a scroll position of its own while they
    // are measured.
    barFix->SetEnabled(false);
  });
  // The sticker sits at screen x 660 + 300 = 960, y 540.
  auto drag = [&] {
    eng::Input::QueueDown(0, {960, 540});
    Step();
    // The first move of 20 only gets the drag going. The list then follows from there to 120,
    // which is the 100 px expected below.
    for (float dx : {-20.f, -120.f}) {
      eng::Input::QueueMove(0, {960 + dx, 540});
      Step();
    }
    eng::Input::QueueUp(0, {840, 540});
    Step();
  };
  drag();
  EXPECT_GT(grabber->drags, 0);
  EXPECT_EQ(0.0f, content->anchoredPosition.x) << "the sticker kept the drag to itself";

  item->AddComponent<ScrollRectFix>();  // finds the list above it when the scene starts
  // The component was added to a running scene, so it needs a frame to start and find its list
  // before the drag can be passed on.
  Step();
  drag();
  EXPECT_FLOAT_EQ(-100, content->anchoredPosition.x) << "passed on to the list";

  barFix->scrollRect = scroll;
  barFix->SetEnabled(true);
  scroll->vertical = true;
  // The content is stretched vertically, so sizeDelta.y comes on top of the view's height: 200 +
  // 1000 = 1200 in a view of 200.
  content->sizeDelta = {2000, 1000};  // now taller than the view too
  bar->SetSize(0.3f);
  bar->SetValue(0.8f);
  Step();
  // The expected position is the bar's value less half its size: 0.8 - 0.3 / 2 = 0.65.
  EXPECT_NEAR(0.65f, scroll->verticalNormalizedPosition(), 1e-4f);
  // The drag had left the list 100 px along, about 0.07 of its 1400 px of travel, and it is back
  // at the start after the bar fix has run.
  EXPECT_NEAR(0.0f, scroll->horizontalNormalizedPosition(), 1e-4f);
}

TEST_F(UIBehavioursTest, AnimatedImagePopsItsElementsInAtStaggeredMoments) {
  std::vector<GameObject*> items;
  Boot([&](eng::Scene&) {
    GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    auto* group = GameObject::Create("Stars", canvas)->AddComponent<AnimatedImage>();
    group->minDelay = 0.2f;
    group->maxDelay = 0.6f;
    // Each star carries both a scale and a colour tween, and the group must start the two of them
    // on every object in objList.
    for (int i = 0; i < 4; ++i) {
      eng::Image* img = eng::ui::CreateImage(canvas, "Star", "", {0.5f, 0.5f}, {i * 100.f, 0}, {80, 80});
      img->gameObject().AddComponent<LerpScale>();
      img->gameObject().AddComponent<LerpColor>()->image = img;
      items.push_back(&img->gameObject());
      group->objList.push_back(&img->gameObject());
    }
  });
  // The delays are handed out in Start, which runs with this first frame and not while the scene
  // is being built.
  Step();  // Start
  std::vector<float> delays;
  for (GameObject* o : items) {
    auto* s = o->GetComponent<LerpScale>();
    auto* c = o->GetComponent<LerpColor>();
    EXPECT_EQ(LerpState::Delay, s->lerpState);
    EXPECT_EQ(LerpState::Delay, c->lerpState);
    EXPECT_EQ(0.0f, o->transform().localScale().x) << "hidden until its moment";
    // Both tweens of each star are checked on their own, which gives eight delays, each within
    // minDelay and maxDelay.
    for (float d : {s->delayTime, c->delayTime}) {
      EXPECT_GE(d, 0.2f);
      EXPECT_LE(d, 0.6f);
      delays.push_back(d);
    }
  }
  std::sort(delays.begin(), delays.end());
  // After sorting, the first and last are the smallest and largest delay. If they differ, the
  // stars cannot all have started together.
  EXPECT_LT(delays.front(), delays.back()) << "not all at once";
  // 0.7 s is longer than the largest possible delay of 0.6 s, so even the last star has left its
  // hidden scale of 0.
  Step(Frames(0.7f));
  for (GameObject* o : items) EXPECT_GT(o->transform().localScale().x, 0.9f) << "all popped in";
}

TEST_F(UIBehavioursTest, AnEmptyCurvesHolderTakesTheAuthoredCurves) {
  AnimationCurvesHolder* holder = nullptr;
  // The holder gets no curves in the scene, so it has to fill its own list when it comes alive.
  Boot([&](eng::Scene&) { holder = GameObject::Create("Curves")->AddComponent<AnimationCurvesHolder>(); });
  ASSERT_EQ(static_cast<size_t>(kAnimationCurvesCount), holder->animationCurves.size());
  // Comparing names proves that the enum values and the order of the list agree. If one were
  // reordered without the other, a tween would play the wrong curve.
  EXPECT_EQ("Spring", holder->GetCurveByType(AnimationCurves::Spring).name);
  EXPECT_EQ("BoomBox", holder->GetCurveByType(AnimationCurves::BoomBox).name);
  // Entry 0 is the one looked up for Spring. The straight line from 0 to 3 gives 3 at time 1,
  // while the authored curve ends at 1, so the two cannot be confused.
  holder->animationCurves[0] = eng::AnimationCurve::Linear(0, 3);
  EXPECT_EQ(3.0f, holder->GetCurveByType(AnimationCurves::Spring).Evaluate(1)) << "its own curves win";
}

}  // namespace
}  // namespace Pelkin
