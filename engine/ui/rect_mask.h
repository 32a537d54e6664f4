#pragma once
// Clips its object's subtree on a canvas to the object's screen rectangle: graphics below are drawn
// only inside it and catch touches only inside it (a scroll view's viewport). Nested masks
// intersect. A disabled RectMask clips nothing.
#include "engine/core/component.h"

namespace eng {

class RectMask : public Component {
 public:
  const char* TypeName() const override { return "RectMask"; }
};

}  // namespace eng
