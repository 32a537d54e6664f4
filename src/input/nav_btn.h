#pragma once
// A navigation button: scrolls the room camera at `speed` world units a second while a finger
// holds it (through its Touchable), clamped to the room.
#include "engine/core/component.h"
#include "src/input/touch_receiver.h"

namespace Pelkin {

class NavBtn : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "NavBtn"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float speed = 10;  // signed: negative scrolls left
  PelkTouchPtr touch;

  void OnTouch(const PelkTouchPtr& t) override { touch = t; }
  void Update() override;
};

}  // namespace Pelkin
