/*
 * Forwards touches on a child to the animated button above it. Press and release only set the flag
 * that UIAnimatedButton reads in its LateUpdate, while a click acts on the Button and Toggle of
 * the same object. The button is looked up afresh for each event, and without one only the base
 * class handling takes place.
 */
#include "src/ui/tweens/ui_animated_button_event_trigger.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "src/ui/tweens/ui_animated_button.h"

namespace Pelkin {

// Starts at the parent, so a UIAnimatedButton on this object itself is passed over.
UIAnimatedButton* UIAnimatedButtonEventTrigger::Animated() const {
  eng::GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponentInParent<UIAnimatedButton>() : nullptr;
}

void UIAnimatedButtonEventTrigger::OnPointerDown(const eng::PointerEvent& e) {
  EventTrigger::OnPointerDown(e);
  if (UIAnimatedButton* b = Animated()) b->clicked = true;
}

void UIAnimatedButtonEventTrigger::OnPointerUp(const eng::PointerEvent& e) {
  EventTrigger::OnPointerUp(e);
  if (UIAnimatedButton* b = Animated()) b->clicked = false;
}

void UIAnimatedButtonEventTrigger::OnPointerClick(const eng::PointerEvent& e) {
  EventTrigger::OnPointerClick(e);
  UIAnimatedButton* b = Animated();
  if (!b) return;
  // The Button and Toggle are sought on the object that holds the UIAnimatedButton, which may be
  // further up than the direct parent.
  eng::GameObject& owner = b->gameObject();
  if (auto* button = owner.GetComponent<eng::Button>()) button->Click();
  // Tested here before the value is set, so a toggle that is not interactable keeps its state.
  if (auto* toggle = owner.GetComponent<eng::Toggle>(); toggle && toggle->IsInteractable())
    toggle->SetIsOn(!toggle->isOn());
}

}  // namespace Pelkin
