/*
 * Tracks the fingers holding a control and turns that, with the interactable state, into a tint on
 * the target graphic. Pointer events only edit the finger list. The tint is worked out afresh
 * before each render, so a change in an enclosing CanvasGroup shows without any notification.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

void Selectable::DescribeFields(FieldSink& out) const {
  out.Add("interactable", interactable);
  out.Add("pressed", isPressed());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Otherwise a finger held at this moment could still count as a press after the control is
  // enabled again.
  pressedFingers_.clear();
  if (Graphic* g = targetGraphic.Get()) g->SetStateTint(Color::White());
}

void Selectable::OnBeforeRender() { ApplyTint(); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  g->SetStateTint(!IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  // Each finger is listed once, so the control stays pressed until the last one lifts.
  if (std::find(pressedFingers_.begin(), pressedFingers_.end(), e.fingerId) == pressedFingers_.end())
    pressedFingers_.push_back(e.fingerId);
}

// Not gated by IsInteractable: a finger must be released even if the control was disabled during
// the press.
void Selectable::OnPointerUp(const PointerEvent& e) { std::erase(pressedFingers_, e.fingerId); }

}  // namespace eng
