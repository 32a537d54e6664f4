/*
 * Pointer clicks and clicks from code share one interactability check.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
