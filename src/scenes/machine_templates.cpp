// The matching machine's template "MatchingMachine" and the room's machine pieces (the table, the
// scheme popup). The machine is
//   MatchingMachine (Machine)
//     Visuals (ScaleByZ)
//       Skeleton (the machine's skeleton: body, window with the "eggs" slot, bulb, sign)
//       PodBack1/2, pod1_snap/pod2_snap (tag "MachinePod", drop target), PodGlass1/2 (in front of
//       the animal), StartButton, SchemeButton, Clouds, HintPopup (the hint panel), BodyArea (the
//       body's touch area, Touchable of type MatchingMachine)
//     Timers/Timer (the countdown display, hidden)
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/machine/button_machine_scheme.h"
#include "src/machine/button_machine_start.h"
#include "src/machine/display_matching_scheme_list_item.h"
#include "src/machine/hint_manager.h"
#include "src/machine/machine.h"
#include "src/machine/matching_scheme.h"
#include "src/machine/popup_matching_hint.h"
#include "src/machine/popup_matching_scheme.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {
// Machine-local layout, units (the machine stands on its origin).
constexpr float kPodX = 2.0f, kPodY = 0.2f;
// Depths in front of the machine's body: the pod's back, the animal in it, the pod's glass, the
// buttons, the effects and the hint panel.
constexpr float kPodBackZ = -0.01f, kPodZ = -0.02f, kPodGlassZ = -0.03f, kButtonZ = -0.035f, kFxZ = -0.05f,
                kHintZ = -0.06f;
// Ends in a slash, so file names are appended directly; wrap it in a std::string first, since two
// character pointers cannot be added.
constexpr const char* kArt = "art/machine/";

// With the default pivot, `pos` is the picture's centre. The pod pictures pass {0.5, 0} instead,
// so theirs is the middle of the bottom edge, and a height of 2.4 at y 0 reaches from the floor to
// 2.4.
eng::SpriteRenderer* Picture(eng::GameObject* parent, const std::string& name, const std::string& art, eng::Vec3 pos,
                             eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f}) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = pivot;
  return sr;
}

// Makes a button in the world, not on the canvas: the picture's own object also carries the
// trigger box, the component B and the Touchable that sends touches to it. B must be a type that
// can serve as a Touchable's handler. It is returned so that the caller can set its fields.
template <class B>
B* RoomButton(eng::GameObject* parent, const char* name, const std::string& art, eng::Vec3 pos, eng::Vec2 size) {
  eng::SpriteRenderer* sr = Picture(parent, name, art, pos, size);
  eng::GameObject* o = &sr->gameObject();
  auto* box = o->AddComponent<eng::BoxCollider2D>();
  box->SetTrigger(true);
  // The box has the picture's size and no offset, so it covers the picture only because Picture is
  // called with its centred pivot.
  box->SetSize(size);
  auto* button = o->AddComponent<B>();
  auto* t = o->AddComponent<Touchable>();
  t->type = TouchableTypes::Button;
  t->handler = button;
  t->myCollider = box;
  return button;
}

eng::GameObject* Pod(eng::GameObject* visuals, const char* name, float x) {
  eng::GameObject* pod = eng::GameObject::Create(name, visuals);
  pod->tag = "MachinePod";
  pod->transform().SetLocalPosition({x, kPodY, kPodZ});
  auto* box = pod->AddComponent<eng::BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({1.9f, 2.1f});
  box->SetOffset({0, 0.95f});
  return pod;
}

PopupMatchingHint* HintPanel(eng::GameObject* visuals, Machine* machine) {
  eng::GameObject* root = eng::GameObject::Create("HintPopup", visuals);
  root->transform().SetLocalPosition({0, 4.15f, kHintZ});
  // Scaled to nothing instead of being switched off, so the panel cannot be seen at first while
  // its object stays active.
  root->transform().SetLocalScale({0, 0, 0});
  auto* hint = root->AddComponent<PopupMatchingHint>();
  hint->machine = machine;
  Picture(root, "Panel", std::string(kArt) + "hint_panel.svg", {0, 0, 0}, {3.6f, 1.5f});
  // The pictures sit on the panel's row, between its plus and equals signs.
  hint->animal1 = Picture(root, "Animal1", "", {-1.18f, 0.1f, -0.001f}, {2.6f, 2.47f});
  hint->animal2 = Picture(root, "Animal2", "", {0, 0.1f, -0.001f}, {2.6f, 2.47f});
  // The three sprites start empty; the hint component holds the renderers to fill them. The small
  // negative z keeps them just in front of the panel.
  hint->resultSprite = Picture(root, "Result", "", {1.18f, 0.1f, -0.001f}, {1.1f, 1.4f});
  return hint;
}

// The parts that draw or take touches go under Visuals, where ScaleByZ acts on them together; the
// timer hangs on the root, apart from that scaling.
eng::GameObject* BuildMachine(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("MatchingMachine", parent);
  auto* machine = root->AddComponent<Machine>();

  eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
  visuals->AddComponent<ScaleByZ>();
  eng::GameObject* skel = eng::GameObject::Create("Skeleton", visuals);
  auto* sa = skel->AddComponent<eng::SkeletonAnimation>();
  sa->skeletonData = "skeletons/machine.json";
  machine->machineSkeletonObj = sa;

  const std::string art(kArt);
  Picture(visuals, "PodBack1", art + "pod_back.svg", {-kPodX, 0, kPodBackZ}, {2.0f, 2.4f}, {0.5f, 0});
  Picture(visuals, "PodBack2", art + "pod_back.svg", {kPodX, 0, kPodBackZ}, {2.0f, 2.4f}, {0.5f, 0});
  // The snap points share their x with the pod pictures, pod 1 on the left and pod 2 on the right,
  // so a change to kPodX moves picture and drop area together.
  machine->pod1Snap = Pod(visuals, "pod1_snap", -kPodX);
  machine->pod2Snap = Pod(visuals, "pod2_snap", kPodX);
  Picture(visuals, "PodGlass1", art + "pod_glass.svg", {-kPodX, 0, kPodGlassZ}, {2.0f, 2.4f}, {0.5f, 0});
  Picture(visuals, "PodGlass2", art + "pod_glass.svg", {kPodX, 0, kPodGlassZ}, {2.0f, 2.4f}, {0.5f, 0});

  // This button covers x -0.7 to 0.7 and y 0.29 to 1.09, wholly inside the body's touch area, so
  // it gets its touches only because it is made before BodyArea.
  RoomButton<ButtonMachineStart>(visuals, "StartButton", art + "button_start.svg", {0, 0.69f, kButtonZ}, {1.4f, 0.8f})
      ->machine = machine;
  // Its box starts at x 1.1 and y 2.35, to the right of the body area, which ends at 1.0, and
  // above the pod's box, which ends at 2.2.
  RoomButton<ButtonMachineScheme>(visuals, "SchemeButton", art + "button_scheme.svg", {1.5f, 2.75f, kButtonZ},
                                  {0.8f, 0.8f});

  eng::SpriteRenderer* clouds = Picture(visuals, "Clouds", art + "clouds.svg", {0, 3.1f, kFxZ}, {3.0f, 1.4f});
  machine->transformClouds = &clouds->gameObject();
  clouds->gameObject().SetActive(false);  // only while a run works, as the idle machine shows it
  machine->matchingHint = HintPanel(visuals, machine);
  // Made after the buttons: where colliders overlap, the first made takes the finger.
  eng::GameObject* bodyObj = eng::GameObject::Create("BodyArea", visuals);
  auto* bodyArea = bodyObj->AddComponent<eng::BoxCollider2D>();
  bodyArea->SetTrigger(true);
  bodyArea->SetSize({2.0f, 2.9f});
  // Half the height, so the area stands on the machine's origin. Its sides at x -1.0 and 1.0 stop
  // just short of the pods' boxes, which begin 1.05 from the middle; widening it would make them
  // overlap.
  bodyArea->SetOffset({0, 1.45f});
  auto* touch = bodyObj->AddComponent<Touchable>();
  touch->type = TouchableTypes::MatchingMachine;
  touch->handler = machine;
  touch->myCollider = bodyArea;

  eng::GameObject* timers = eng::GameObject::Create("Timers", root);
  // The timer comes from another template, looked up when a machine is made, so "Timer" must be
  // registered by then but not before this template. If none is created, the machine is still
  // built and its timer field is left untouched.
  if (eng::GameObject* t = eng::Templates::Create("Timer", {}, timers)) {
    t->transform().SetLocalPosition({0, 3.6f, 0});
    if (auto* timer = t->GetComponent<Timer>()) {
      timer->matchingTimer = true;
      machine->timer = timer;
    }
  }
  return root;
}

// `x` is measured from the row's centre. The graphic takes no taps, and the caller stores it in
// the row's item, which holds the types to show.
eng::SkeletonGraphic* AnimalGraphic(eng::GameObject* row, const char* name, float x) {
  eng::GameObject* o = eng::GameObject::Create(name, row);
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.5f, 0.5f});
  rt->anchoredPosition = {x, 0};
  rt->sizeDelta = {150, 130};
  auto* g = o->AddComponent<eng::SkeletonGraphic>();
  g->skeletonData = "skeletons/animal.json";
  g->pixelsPerUnit = 62;  // the widest kinds (the platypus's bill) keep clear of the row's ends
  g->raycastTarget = false;
  return g;
}

// The scheme popup: two columns of rows over a dimmed layer, with a close button.
PopupMatchingScheme* BuildSchemePopup(eng::GameObject* canvas, const std::vector<AnimalCombination>& rows) {
  eng::GameObject* root = eng::ui::CreateFullScreenImage(canvas, eng::Color(0.16f, 0.09f, 0.05f, 0.5f));
  root->name = "PopupMatchingScheme";
  // The dimmed layer catches taps, so that they do not reach the interface under the popup.
  root->GetComponent<eng::Image>()->raycastTarget = true;
  root->transform().SetLocalScale({0, 0, 0});  // hidden until shown; it hides itself when it starts
  auto* popup = root->AddComponent<PopupMatchingScheme>();
  eng::GameObject* panel =
      &eng::ui::CreateImage(root, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 0}, {1720, 960})->gameObject();
  panel->GetComponent<eng::Image>()->raycastTarget = true;
  eng::ui::CreateText(panel, "Title", "Which pets make a new egg?", InkStyle(64), {0.5f, 0}, {0, 85}, {1200, 100})
      ->raycastTarget = false;
  constexpr int kPerColumn = 4;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Up to four rows stand in one centred column; from five on, the first four go left and the
    // rest right. With six rows, 0 to 3 are at x -410 and 4 and 5 at 410.
    const float x = rows.size() > kPerColumn ? (i < kPerColumn ? -410.0f : 410.0f) : 0.0f;
    // Rows of a column lie at y -195, -20, 155 and 330. The step of 175 leaves 15 between rows 160
    // high. The layout has room for eight rows, as index 8 would come back to the place of index
    // 4.
    const float y = -195.0f + 175.0f * static_cast<float>(i % kPerColumn);
    eng::Image* bg = eng::ui::CreateImage(panel, "SchemeRow" + std::to_string(i), "art/ui/list_row.svg", {0.5f, 0.5f},
                                          {x, y}, {780, 160});
    bg->raycastTarget = false;
    eng::GameObject* row = &bg->gameObject();
    auto* item = row->AddComponent<DisplayMatchingSchemeListItem>();
    item->type1 = rows[i].type1;
    item->type2 = rows[i].type2;
    item->result = rows[i].resultType;
    // The pictures stand at -290, 0 and 290 and the signs halfway between, at -145 and 145. A
    // picture 150 wide and a sign 60 wide leave 40 free on each side of a sign.
    item->skeletonObject1 = AnimalGraphic(row, "Animal1", -290);
    eng::ui::CreateImage(row, "Plus", std::string(kArt) + "sign_plus.svg", {0.5f, 0.5f}, {-145, 0}, {60, 60})
        ->raycastTarget = false;
    item->skeletonObject2 = AnimalGraphic(row, "Animal2", 0);
    eng::ui::CreateImage(row, "Equals", std::string(kArt) + "sign_equals.svg", {0.5f, 0.5f}, {145, 0}, {60, 60})
        ->raycastTarget = false;
    item->skeletonResult = AnimalGraphic(row, "Result", 290);
    // Items are stored in the table's order, so an item's index here equals its row in the
    // combinations.
    popup->items.emplace_back(item);
  }
  eng::Button* close =
      eng::ui::CreateButton(panel, "SchemeCloseButton", "art/ui/button_close.svg", {1, 0}, {-45, 45}, {110, 110});
  eng::Ref<PopupMatchingScheme> ref = popup;
  // The listener holds a reference that it checks at each click, so it does not touch a popup that
  // is gone. The click sound plays in either case.
  close->onClick.AddListener([ref] {
    if (PopupMatchingScheme* p = ref.Get()) p->Hide();
    SoundController::Play(Sounds::ButtonClick);
  });
  // The back key is given the same close button, so closing has one path to maintain.
  root->AddComponent<BackKeyClose>()->closeButton = close;
  MakeAllPressable(*root);
  return popup;
}

}  // namespace

// Only stores the builder under its name; a machine and its parts come into being when the
// template is created.
void RegisterMachineTemplates() { eng::Templates::Register("MatchingMachine", BuildMachine); }

// The table must be loaded before the popup is built, because the popup makes one row per
// combination at that moment. Combinations changed later do not alter the rows.
void BuildMachineRoomPieces(World& world, eng::GameObject* canvas) {
  eng::GameObject* obj = eng::GameObject::Create("MatchingScheme");
  auto* scheme = obj->AddComponent<MatchingScheme>();
  scheme->combinations = MatchingScheme::LoadTable();
  world.machineSchemePopup = BuildSchemePopup(canvas, scheme->combinations);
  eng::GameObject::Create("HintManager")->AddComponent<HintManager>();
}

}  // namespace Pelkin
