#pragma once
// A tap button standing in the room (the machine's start and scheme buttons), reached through a
// Touchable of type Button. A finger that lifts less than 50 reference pixels from where it came
// down is a click; one that moves further, or is cancelled, is forgotten. Subclasses read
// clicked() once a frame.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "src/input/touch_receiver.h"
#include "src/ui/popups/button_state.h"

namespace Pelkin {

class Button : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "Button"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kClickDistance = 50;  // reference pixels

  PelkTouchPtr touch;
  ButtonState state = ButtonState::Neutral;
  eng::Vec2 clickPos;  // screen position where the finger came down

  void OnTouch(const PelkTouchPtr& t) override;
  // True once per click: resets the state and forgets the touch.
  bool clicked();
  void SetClicked();

  void Update() override;
};

}  // namespace Pelkin
