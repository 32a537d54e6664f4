/*
 * Keeps the finger record handed to OnTouch and moves the camera from it frame by frame until the
 * record reads finished.
 */
#include "src/input/nav_btn.h"

#include "engine/core/field_sink.h"
#include "engine/core/time.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/world.h"

namespace Pelkin {

void NavBtn::DescribeFields(eng::FieldSink& out) const {
  out.Add("speed", speed);
  out.Add("held", touch != nullptr);
}

void NavBtn::Update() {
  if (!touch) return;
  if (World* world = World::instance)
    if (CameraMovement* cam = world->camMovement.Get()) cam->MovePosition(speed * eng::Time::deltaTime);
  // Tested after the move, so the frame in which the finger lifts still scrolls.
  if (touch->finished()) touch.reset();
}

}  // namespace Pelkin
