/*
 * Moves a user-interface element in screen space and looks up what lies under it in the room.
 * Start records the resting place, OnTouch and CancelInteraction switch the state, and a derived
 * item's Update calls FollowFinger or GlideHome to match. Both of these go through SetPosition,
 * which works from the difference to position().
 */
#include "src/care/item_behaviour.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ItemBehaviour::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int64_t>(state));
  out.Add("position", position());
  out.Add("initialPos", initialPos);
}

void ItemBehaviour::Start() { initialPos = position(); }

void ItemBehaviour::CancelInteraction() {
  timer = 0;
  state = ItemState::Returning;
  touch.reset();
}

void ItemBehaviour::OnTouch(const PelkTouchPtr& t) {
  touch = t;
  state = ItemState::Dragging;
}

eng::Vec3 ItemBehaviour::position() const {
  const eng::RectTransform::Frame f = eng::RectTransform::FrameOf(gameObject());
  const eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
  const eng::Vec2 pivot = rt ? rt->pivot : eng::Vec2{0.5f, 0.5f};
  return {f.origin.x + f.size.x * f.scale.x * pivot.x, f.origin.y + f.size.y * f.scale.y * pivot.y, 0};
}

// Measures the shift on screen and divides it by the parent's scale, since the anchored position
// is in the parent's units: under a scale of 2, a move of 10 pixels adds 5. An axis with scale 0
// stays put, which avoids dividing by zero.
void ItemBehaviour::SetPosition(eng::Vec3 p) {
  eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
  if (!rt) return;
  const eng::GameObject* parent = gameObject().parent();
  const eng::Vec2 parentScale = parent ? eng::RectTransform::FrameOf(*parent).scale : eng::Vec2{1, 1};
  const eng::Vec3 d = p - position();
  if (parentScale.x != 0) rt->anchoredPosition.x += d.x / parentScale.x;
  if (parentScale.y != 0) rt->anchoredPosition.y += d.y / parentScale.y;
}

bool ItemBehaviour::GlideHome(bool strictlyPast) {
  timer += eng::Time::deltaTime;
  // Each step starts from the current position, so with frames of 0.1 s the distance left goes
  // from 1 to 0.9, then 0.72.
  SetPosition(eng::Lerp(position(), initialPos, timer));
  if (strictlyPast ? timer <= 1 : timer < 1) return false;
  timer = 0;
  return true;
}

void ItemBehaviour::FollowFinger(eng::Vec3 offset) {
  if (touch) SetPosition(touch->screenPos + offset);
}

std::vector<eng::Collider2D*> ItemBehaviour::CollidersUnder() const {
  const World* w = World::instance;
  const eng::Camera* cam = w ? w->gameCamera.Get() : nullptr;
  if (!cam) return {};
  const eng::Vec3 p = position();
  const eng::Vec3 room = cam->ScreenToWorld({p.x, p.y}, 0);
  return eng::Physics2D::OverlapBoxAll({room.x, room.y}, {kProbeSize, kProbeSize}, 0);
}

}  // namespace Pelkin
