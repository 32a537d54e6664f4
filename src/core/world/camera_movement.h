#pragma once
// Drags the room camera sideways with a finger on empty floor (or a toy), so the room follows the
// finger, and moves it for navigation buttons and scrolls; every move is clamped to the room.
#include "engine/core/component.h"
#include "src/input/pelk_touch.h"

namespace Pelkin {

class CameraMovement : public eng::Component {
 public:
  const char* TypeName() const override { return "CameraMovement"; }
  void DescribeFields(eng::FieldSink& out) const override;

  bool dragging = false;
  float last_x = 0;  // finger's world x minus the camera's x, last frame
  PelkTouchPtr touch;

  void BeginDragging(PelkTouchPtr t);
  // Moves the camera by d world units along x, clamped to the room; returns d.
  float MovePosition(float d);
  // The camera x nearest to `x` that shows nothing past the room's ends.
  static float ClampX(float x);

  void Update() override;
};

}  // namespace Pelkin
