#pragma once
// Turns the pointer events of its object into signals that scene code listens to (pointer down,
// up, click, enter and exit). Subclasses override the hooks to react themselves; call the base
// hook to keep the signals.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/signal.h"

namespace eng {

class EventTrigger : public Component, public PointerHandler {
 public:
  const char* TypeName() const override { return "EventTrigger"; }

  Signal<const PointerEvent&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;

  void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEvent& e) override { onPointerClick.Invoke(e); }
  void OnPointerEnter(const PointerEvent& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(const PointerEvent& e) override { onPointerExit.Invoke(e); }
};

}  // namespace eng
