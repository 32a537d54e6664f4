#pragma once
// What the event system tells a pointer handler about one finger. Positions are screen reference
// pixels (origin top-left, y down).
#include "engine/core/math.h"

namespace eng {

class GameObject;

struct PointerEvent {
  int fingerId = 0;
  Vec2 position;       // where the finger is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event of this finger
  Vec2 scrollDelta;    // OnScroll only: wheel notches (x > 0 right, y > 0 away from the user)
  GameObject* pressed = nullptr;  // the handler object that received the press, if any
  bool dragging = false;          // a drag has started for this finger
};

}  // namespace eng
