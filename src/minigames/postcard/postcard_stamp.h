#pragma once
// A sticker placed on the hat. It is dragged by one finger at a time; the order of the
// controller's list is the stacking order (later in front).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Pelkin {

class PostcardStamp : public eng::Component {
 public:
  const char* TypeName() const override { return "PostcardStamp"; }
  void DescribeFields(eng::FieldSink& out) const override;

  enum class State { NONE = 0, DRAG = 1 };
  State state = State::NONE;
  int fingerId = -1;          // the finger dragging it
  eng::Vec2 touchOffset;      // stamp centre minus finger, screen reference pixels
  float forceZ = 0;           // -0.01 x its place in the stack
  std::string sprite;
  eng::Vec2 size;             // reference pixels

  // Centre and rectangle on screen (reference pixels).
  eng::Vec2 Center() const;
  eng::Rect ScreenRect() const;
  void MoveTo(eng::Vec2 screen);
};

}  // namespace Pelkin
