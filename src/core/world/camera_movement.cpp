/*
 * Turns a finger's movement into an opposite camera movement, limited by the room's width.
 * BeginDragging records the finger's offset from the camera, and Update compares it with the new
 * offset and passes the difference to MovePosition, which clamps through ClampX.
 */
#include "src/core/world/camera_movement.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "src/core/world/world.h"

namespace Pelkin {

void CameraMovement::DescribeFields(eng::FieldSink& out) const {
  out.Add("dragging", dragging);
  out.Add("last_x", last_x);
}

void CameraMovement::BeginDragging(PelkTouchPtr t) {
  touch = std::move(t);
  dragging = touch != nullptr;
  if (dragging) last_x = touch->pos.x - transform().position().x;
}

float CameraMovement::ClampX(float x) {
  const World* world = World::instance;
  const eng::Camera* cam = world ? world->gameCamera.Get() : nullptr;
  if (!cam) return x;
  const float halfWidth = cam->orthographicSize * eng::Screen::kWidth / eng::Screen::kHeight;
  // With a half width of 8, roomWidthLeft 20 and roomWidthRight 30, the camera stays between -12
  // and 22.
  const float lo = halfWidth - world->roomWidthLeft;
  const float hi = world->roomWidthRight - halfWidth;
  // A room narrower than the view centres on its middle rather than flipping the bounds.
  if (lo > hi) return (lo + hi) / 2;
  return std::clamp(x, lo, hi);
}

float CameraMovement::MovePosition(float d) {
  eng::Vec3 p = transform().localPosition();
  p.x = ClampX(p.x + d);
  transform().SetLocalPosition(p);
  return d;
}

void CameraMovement::Update() {
  if (!dragging || !touch) return;
  // The move below still happens on the frame the finger lifts.
  if (touch->finished()) dragging = false;
  // Measured relative to the camera, so its own movement is not mistaken for the finger's. An
  // offset going from 1 to 1.5 moves the camera by -0.5.
  const float m = touch->pos.x - transform().position().x;
  MovePosition(last_x - m);
  last_x = m;
  if (!dragging) touch.reset();
}

}  // namespace Pelkin
