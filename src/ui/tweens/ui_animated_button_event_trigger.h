#pragma once
// Sits on a child of a UIAnimatedButton and takes its touches: a finger down sets the parent's
// `clicked`, a finger up clears it; a click clicks the parent's Button (its onClick, when
// interactable) and flips the parent's Toggle (when interactable). The EventTrigger signals are
// raised as well.
#include "engine/ui/event_trigger.h"

namespace Pelkin {

class UIAnimatedButton;

class UIAnimatedButtonEventTrigger : public eng::EventTrigger {
 public:
  const char* TypeName() const override { return "UIAnimatedButtonEventTrigger"; }
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnPointerClick(const eng::PointerEvent& e) override;

 private:
  UIAnimatedButton* Animated() const;
};

}  // namespace Pelkin
