/*
 * Holds an on/off state, flips it on a click and shows or hides the mark to match.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace eng {

void Toggle::DescribeFields(FieldSink& out) const {
  Selectable::DescribeFields(out);
  out.Add("isOn", isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  // Brings the mark in line with the initial state, which no setter has shown yet.
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // State and visuals change first, so listeners already read the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
  if (GameObject* c = checkmark.Get()) c->SetActive(isOn_);
}

}  // namespace eng
