#include "src/shop/decorate_object.h"

#include <algorithm>
#include <vector>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shape_renderer.h"
#include "src/care/timer.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"

namespace Pelkin {
namespace {
// Looks and the touch area stay on a copy; everything else goes.
bool KeptOnCopy(const eng::Component& c) {
  return dynamic_cast<const eng::WorldRenderer*>(&c) || dynamic_cast<const ScaleByZ*>(&c) ||
         dynamic_cast<const Touchable*>(&c) || dynamic_cast<const eng::Collider2D*>(&c);
}

void StripChildren(eng::GameObject& o) {
  // Only components are removed here; the child objects themselves stay, so the hierarchy and the
  // placement of the visible parts are unchanged.
  for (const auto& c : o.components())
    if (!KeptOnCopy(*c)) eng::GameObject::Destroy(c.get());
  for (const auto& ch : o.children()) StripChildren(*ch);
}

constexpr eng::Color kGlow = eng::Color::Hex(0xfff2a8);
}  // namespace

void DecorateObject::DescribeFields(eng::FieldSink& out) const {
  out.Add("dragging", dragging);
  out.Add("original", originalTransform ? originalTransform->name : std::string());
}

void DecorateObject::MakeInert(eng::GameObject& copy) {
  std::vector<Timer*> timers;
  copy.GetComponentsInChildren<Timer>(timers, true);
  // The timer's whole object goes, not just the component, because its renderers would otherwise
  // pass KeptOnCopy and stay visible.
  for (Timer* t : timers) eng::GameObject::Destroy(&t->gameObject());
  // The copy's own object is not filtered through KeptOnCopy: all its components go, and the
  // exceptions apply to its children only.
  for (const auto& c : copy.components()) eng::GameObject::Destroy(c.get());
  for (const auto& ch : copy.children()) StripChildren(*ch);
}

void DecorateObject::Hook() {
  Touchable* area = nullptr;
  std::vector<Touchable*> found;
  gameObject().GetComponentsInChildren<Touchable>(found, true);
  for (Touchable* t : found)
    if (!t->gameObject().isDestroyed()) {
      area = t;
      break;
    }
  // Every other part that takes a finger lifts the copy as well; a drop area or body left without
  // its behaviour would only swallow the finger.
  for (Touchable* t : found)
    if (t != area && !t->gameObject().isDestroyed()) {
      t->type = TouchableTypes::DecorateObject;
      t->handler = this;
    }
  std::vector<eng::Collider2D*> colliders;
  gameObject().GetComponentsInChildren<eng::Collider2D>(colliders, true);
  for (eng::Collider2D* c : colliders)
    if (!c->gameObject().GetComponent<Touchable>()) c->SetEnabled(false);
  if (!area) {
    // A template without a touch area still gets one, so every copy can be moved.
    auto* box = gameObject().AddComponent<eng::BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({2, 2});
    box->SetOffset({0, 1});
    area = gameObject().AddComponent<Touchable>();
    area->myCollider = box;
  }
  if (!area->myCollider) area->myCollider = area->gameObject().GetComponent<eng::Collider2D>();
  area->type = TouchableTypes::DecorateObject;
  area->handler = this;
  if (eng::Collider2D* c = area->myCollider.Get()) c->SetEnabled(true);

  eng::GameObject* glow = eng::GameObject::Create("DecorateHighlight", &gameObject());
  glow->transform().SetLocalPosition({0, 0.05f, 0.02f});
  auto* shape = glow->AddComponent<eng::ShapeRenderer>();
  shape->shape = eng::ShapeRenderer::Shape::Circle;
  shape->size = {2.6f, 0.7f};
  shape->color = eng::Color(kGlow.r, kGlow.g, kGlow.b, 0.55f);
  shape->outlineColor = eng::Color::Hex(0xe9a83a);
  shape->outlineWidth = 0.05f;
  shape->sortingOrder = -1;
  highlight = shape;
  // The oval invites a press, so a press on it lifts the copy too (behind the copy's own area,
  // which keeps the fingers where both overlap).
  auto* ovalArea = glow->AddComponent<eng::BoxCollider2D>();
  ovalArea->SetTrigger(true);
  ovalArea->SetSize(shape->size);
  auto* ovalTouch = glow->AddComponent<Touchable>();
  ovalTouch->type = TouchableTypes::DecorateObject;
  ovalTouch->handler = this;
  ovalTouch->myCollider = ovalArea;
}

eng::Vec3 DecorateObject::DraggedTo(eng::Vec3 from, eng::Vec2 move) {
  const World* w = World::instance;
  // Inside the walls, and never past where a restored toy may stand.
  const float left = std::min(w ? w->roomWidthLeft : RoomDefaults::kRoomWidthLeft, World::kMaxToyX);
  const float right = std::min(w ? w->roomWidthRight : RoomDefaults::kRoomWidthRight, World::kMaxToyX);
  eng::Vec3 p = from + eng::Vec3{move.x, 0, move.y};
  p.x = std::clamp(p.x, -left, right);
  p.z = std::clamp(p.z, kMinZ, kMaxZ);
  p.y = w ? w->GetYFromZ(p.z) : 0;
  return p;
}

void DecorateObject::OnTouch(const PelkTouchPtr& t) {
  dragging = true;
  touch = t;
  startPos = transform().position();
  // The touch's y is stored in z, matching the floor plane; Update therefore subtracts z from the
  // touch's y.
  startMousePos = {t->pos.x, 0, t->pos.y};
}

void DecorateObject::Update() {
  if (eng::ShapeRenderer* glow = highlight.Get()) glow->color.a = dragging ? 0.85f : 0.55f;
  if (!dragging || !touch) return;
  // Computed from the start point and the total movement, not frame by frame, so after pushing
  // past a wall the object lines up with the finger again when it returns.
  transform().SetPosition(DraggedTo(startPos, {touch->pos.x - startMousePos.x, touch->pos.y - startMousePos.z}));
  // Checked after the move, so the touch's last position still counts.
  if (touch->finished()) {
    dragging = false;
    touch.reset();
  }
}

}  // namespace Pelkin
