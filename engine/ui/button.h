#pragma once
// A control that raises onClick when tapped: pressed and released over it without dragging, while
// interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace eng {

class Button : public Selectable {
 public:
  const char* TypeName() const override { return "Button"; }

  Signal<> onClick;

  void OnPointerClick(const PointerEvent& e) override;
  // A click from code (scripts, keyboard back): raises onClick if interactable.
  void Click();
};

}  // namespace eng
