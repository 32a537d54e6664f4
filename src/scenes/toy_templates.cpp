// Templates of the toys that animals ride, "Toy" + the toy's name ("ToyTrampoline", ...). A toy is
//   Toy<Name> (the toy's component, a ToyBase; unscaled, so its rider keeps its size)
//     Visuals (ScaleByZ, the touch and drop area: BoxCollider2D, Touchable of type Toy,
//              Collideable, HoverFeedback)
//       the pictures, moving parts as children of their own; Seat (where the rider sits);
//       Front (drawn over the rider)
//     Body (the 3D box animals walk into, with its CollisionDetector)
#include <string>

#include "engine/anim/keyframe_animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "src/core/world/ground_2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animation_list_skate.h"
#include "src/animals/animation_list_treadmill.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/toy_template_parts.h"
#include "src/toys/toy_plane.h"
#include "src/toys/toy_rocking_horse.h"
#include "src/toys/toy_seesaw.h"
#include "src/toys/toy_seesaw_base.h"
#include "src/toys/toy_skate.h"
#include "src/toys/toy_slide.h"
#include "src/toys/toy_swing.h"
#include "src/toys/toy_trampoline.h"
#include "src/toys/toy_treadmill.h"

namespace Pelkin {
namespace {
// The parts every riding toy has: its component on the root, the scaled visuals with the touch
// and drop area, the seat and the body animals walk into. Returns the visuals.
template <class T>
eng::GameObject* Frame(T* toy, eng::GameObject* root, ToyType type, ToyBox touch, ToyBox body, eng::Vec2 seat) {
  toy->toy_type = type;
  eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
  visuals->AddComponent<ScaleByZ>();
  ToyTouchArea(toy, visuals, touch);
  eng::GameObject* s = eng::GameObject::Create("Seat", visuals);
  s->transform().SetLocalPosition({seat.x, seat.y, kToySeatZ});
  toy->toySnapPosition = s;
  ToyBody(toy, root, "Body", body);
  return visuals;
}

eng::GameObject* BuildTrampoline(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToyTrampoline", parent);
  auto* toy = root->AddComponent<ToyTrampoline>();
  toy->jumpHeight = 1.4f;
  toy->freezeRotation = true;
  eng::GameObject* v = Frame(toy, root, ToyType::Trampoline, {3.8f, 2.2f, 1.1f}, {3.4f, 0.9f, 0.45f}, {0, 0.95f});
  ToyPicture(v, "Picture", "art/toys/trampoline.svg", {3.84f, 1.68f}, {0, 0, 0});
  eng::GameObject* mat = ToyPicture(v, "Mat", "art/toys/trampoline_mat.svg", {3.2f, 0.64f}, {0, 0.94f, -0.001f}, {0.5f, 0.5f});
  auto* anim = mat->AddComponent<eng::KeyframeAnimator>();
  anim->controller = eng::LoadController("anim/toys/trampoline.json");
  toy->animator = anim;
  ToyPicture(v, "Front", "art/toys/trampoline_front.svg", {3.84f, 1.68f}, {0, 0, kToyFrontZ});
  return root;
}

eng::GameObject* BuildRockingHorse(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToyRockingHorse", parent);
  auto* toy = root->AddComponent<ToyRockingHorse>();
  toy->jumpHeight = 1.5f;
  toy->smoothTime = 0.15f;
  eng::GameObject* v = Frame(toy, root, ToyType::RockingHorse, {2.8f, 2.3f, 1.15f}, {2.4f, 1, 0.5f}, {0, 0.88f});
  // The horse rocks about the middle of its rockers; the saddle (the seat) rocks with it.
  eng::GameObject* pivot = eng::GameObject::Create("Pivot", v);
  ToyPicture(pivot, "Horse", "art/toys/rocking_horse.svg", {2.8f, 2.27f}, {0, -0.24f, 0});
  toy->toySnapPosition->SetParent(pivot, true);
  toy->pivotTransform = pivot;
  return root;
}

eng::GameObject* BuildSwing(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToySwing", parent);
  auto* toy = root->AddComponent<ToySwing>();
  toy->jumpHeight = 1.2f;
  toy->smoothTime = 0.08f;
  // The seat's place is set below, on the hanging part; the frame's seat child stands in until then.
  eng::GameObject* v = Frame(toy, root, ToyType::Plane, {2.6f, 2.4f, 1.2f}, {1.8f, 0.9f, 0.45f}, {0, 0});
  ToyPicture(v, "Frame", "art/toys/swing_frame.svg", {3.6f, 3.47f}, {0, 0, 0.01f});
  eng::GameObject* hanging = eng::GameObject::Create("SwingSeat", v);
  hanging->transform().SetLocalPosition({0, 3.2f, 0});
  ToyPicture(hanging, "Ropes", "art/toys/swing_seat.svg", {1.6f, 2.67f}, {0, 0, 0}, {0.5f, 1});
  eng::GameObject* seat = toy->toySnapPosition.Get();
  seat->SetParent(hanging, false);
  seat->transform().SetLocalPosition({0, -2.4f, -0.005f});
  toy->swingSeat = hanging;
  return root;
}

// The board turns about the top of its stand; each end carries a seat that is a toy of its own.
eng::GameObject* BuildSeesaw(eng::GameObject* parent) {
  constexpr float kPivotY = 0.8f, kSeatX = 1.41f, kSeatY = 0.12f;
  eng::GameObject* root = eng::GameObject::Create("ToySeesaw", parent);
  auto* board = root->AddComponent<ToySeesaw>();
  // Fast enough that each rider gets its throw before its stay is over.
  board->speedMultiplier = 24;
  board->jumpHeight = 1.6f;
  board->trickRotations = {360, -360};
  eng::GameObject* v = eng::GameObject::Create("Visuals", root);
  v->AddComponent<ScaleByZ>();
  auto* stand = v->AddComponent<eng::BoxCollider2D>();
  stand->SetTrigger(true);
  stand->SetSize({1.6f, 1.0f});
  stand->SetOffset({0, 0.5f});
  auto* touchable = v->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Seesaw;
  touchable->handler = board;
  touchable->myCollider = stand;
  ToyPicture(v, "Stand", "art/toys/seesaw_base.svg", {1.6f, 0.93f}, {0, 0, 0.002f});
  eng::GameObject* pivot = eng::GameObject::Create("Pivot", v);
  pivot->transform().SetLocalPosition({0, kPivotY, 0});
  ToyPicture(pivot, "Board", "art/toys/seesaw_board.svg", {4.53f, 0.93f}, {0, -0.2f, 0});
  board->pivotTransform = pivot;
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -kSeatX : kSeatX;
    eng::GameObject* o = eng::GameObject::Create("Seat" + std::to_string(i), pivot);
    o->transform().SetLocalPosition({x, 0, 0});
    auto* seat = o->AddComponent<ToySeesawBase>();
    seat->toy_type = ToyType::Seesaw;
    seat->side = i == 0 ? -1 : 1;
    seat->seesaw = board;
    seat->jumpHeight = 1.2f;
    seat->freezeRotation = true;
    ToyTouchArea(seat, o, {1.7f, 1.8f, 0.9f});
    eng::GameObject* snap = eng::GameObject::Create("Snap", o);
    snap->transform().SetLocalPosition({0, kSeatY, kToySeatZ});
    seat->toySnapPosition = snap;
    ToyBody(seat, root, i == 0 ? "Body0" : "Body1", {1.2f, 0.8f, 0.4f}, x);
    board->seats[i] = seat;
  }
  return root;
}

// The board (the skate's own skeleton: deck and wheels) rolls under the visuals; the seat rides on it.
eng::GameObject* BuildSkate(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToySkate", parent);
  auto* toy = root->AddComponent<ToySkate>();
  toy->jumpHeight = 1.2f;
  toy->freezeRotation = true;
  eng::GameObject* v = Frame(toy, root, ToyType::Skate, {2.2f, 1.6f, 0.8f}, {1.8f, 0.6f, 0.3f}, {0, 0.3f});
  eng::GameObject* board = eng::GameObject::Create("Board", v);
  board->transform().SetLocalPosition({0, 0, 0.002f});
  auto* skel = board->AddComponent<eng::SkeletonAnimation>();
  skel->skeletonData = "skeletons/toy_skate.json";
  auto* list = root->AddComponent<AnimationListSkate>();
  list->skeleton = skel;
  toy->animList = list;
  toy->toySnapPosition->SetParent(board, false);
  toy->toySnapPosition->transform().SetLocalPosition({0, 0.32f, -0.007f});
  toy->skateboard = board;
  return root;
}

// The treadmill's own skeleton: the frame, the belt whose stripes run and the rollers that turn.
eng::GameObject* BuildTreadmill(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToyTreadmill", parent);
  auto* toy = root->AddComponent<ToyTreadmill>();
  toy->jumpHeight = 1.2f;
  toy->freezeRotation = true;
  eng::GameObject* v = Frame(toy, root, ToyType::Treadmill, {3.2f, 2.0f, 1.0f}, {2.8f, 0.6f, 0.3f}, {-0.2f, 0.5f});
  eng::GameObject* o = eng::GameObject::Create("Skeleton", v);
  auto* skel = o->AddComponent<eng::SkeletonAnimation>();
  skel->skeletonData = "skeletons/toy_treadmill.json";
  auto* list = root->AddComponent<AnimationListTreadmill>();
  list->skeleton = skel;
  toy->animList = list;
  return root;
}

// The chute is a 2D surface the rider goes down; at its foot lies a strip of 2D ground where the
// ride ends (the floor's height depends on depth, so each slide brings its own).
eng::GameObject* BuildSlide(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToySlide", parent);
  auto* toy = root->AddComponent<ToySlide>();
  toy->jumpHeight = 1.2f;
  toy->freezeRotation = true;
  eng::GameObject* v = Frame(toy, root, ToyType::Slide, {3.6f, 2.8f, 1.4f}, {2.4f, 1.2f, 0.6f}, {-0.75f, 2.43f});
  ToyPicture(v, "Picture", "art/toys/slide.svg", {4.0f, 2.67f}, {0, 0, 0.01f});
  auto* chute = v->AddComponent<eng::EdgeCollider2D>();
  chute->SetPoints({{-1.47f, 2.5f},
                    {-0.8f, 2.43f},
                    {-0.4f, 2.28f},
                    {0, 1.89f},
                    {0.5f, 1.2f},
                    {1.01f, 0.67f},
                    {1.4f, 0.42f},
                    {1.89f, 0.35f},
                    {2.0f, 0.35f}});
  eng::GameObject* ground = eng::GameObject::Create("Ground", root);
  auto* edge = ground->AddComponent<eng::EdgeCollider2D>();
  edge->SetPoints({{0.5f, 0}, {7, 0}});
  ground->AddComponent<Ground2D>();
  return root;
}

// The plane (its own skeleton: body and propeller) bobs on its stand under its animator; the
// cockpit seat and the note trails go with it.
eng::GameObject* BuildPlane(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("ToyPlane", parent);
  auto* toy = root->AddComponent<ToyPlane>();
  toy->jumpHeight = 1.2f;
  toy->freezeRotation = true;
  eng::GameObject* v = Frame(toy, root, ToyType::Plane, {3.2f, 2.6f, 1.4f}, {2.6f, 1.2f, 0.6f}, {0, 0});
  ToyPicture(v, "Stand", "art/toys/plane_stand.svg", {1.6f, 1.2f}, {0, 0, 0.01f});
  eng::GameObject* body = eng::GameObject::Create("Plane", v);
  body->transform().SetLocalPosition({0, 1.75f, 0});
  auto* skel = body->AddComponent<eng::SkeletonAnimation>();
  skel->skeletonData = "skeletons/toy_plane.json";
  toy->skeletonObject = skel;
  auto* anim = body->AddComponent<eng::KeyframeAnimator>();
  anim->controller = eng::LoadController("anim/toys/plane.json");
  toy->animator = anim;
  toy->toySnapPosition->SetParent(body, false);
  toy->toySnapPosition->transform().SetLocalPosition({-0.1f, 0.25f, -0.005f});
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* n = eng::GameObject::Create(i == 0 ? "Notes1" : "Notes2", body);
    n->transform().SetLocalPosition({i == 0 ? -1.4f : -0.9f, i == 0 ? 0.3f : -0.2f, -0.02f});
    auto* fx = n->AddComponent<eng::ParticleEmitter>();
    fx->LoadPreset("effects/plane_notes.json");
    (i == 0 ? toy->fxNote1 : toy->fxNote2) = fx;
  }
  return root;
}

}  // namespace

void RegisterToyTemplates() {
  eng::Templates::Register("ToyPlane", BuildPlane);
  eng::Templates::Register("ToySlide", BuildSlide);
  eng::Templates::Register("ToyTreadmill", BuildTreadmill);
  eng::Templates::Register("ToySkate", BuildSkate);
  eng::Templates::Register("ToySeesaw", BuildSeesaw);
  eng::Templates::Register("ToySwing", BuildSwing);
  eng::Templates::Register("ToyTrampoline", BuildTrampoline);
  eng::Templates::Register("ToyRockingHorse", BuildRockingHorse);
}

}  // namespace Pelkin
