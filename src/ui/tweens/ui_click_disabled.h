#pragma once
// Tells the child that a locked control cannot be used: a click on the element while its canvas
// group (on it or above it) is not interactable plays NotEnough.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace Pelkin {

class UIClickDisabled : public eng::Component, public eng::PointerHandler {
 public:
  const char* TypeName() const override { return "UIClickDisabled"; }
  void OnPointerClick(const eng::PointerEvent& e) override;
};

}  // namespace Pelkin
