#pragma once
// An on/off control (tick box, sound switch). A tap flips it. `graphic` (or the `checkmark`
// object) is shown exactly while it is on. onValueChanged is raised only when the value changes.
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace eng {

class Toggle : public Selectable {
 public:
  const char* TypeName() const override { return "Toggle"; }
  void DescribeFields(FieldSink& out) const override;
  void Awake() override;

  Signal<bool> onValueChanged;
  Ref<Graphic> graphic;         // enabled while on
  Ref<GameObject> checkmark;    // active while on

  bool isOn() const { return isOn_; }
  // Sets the value; raises onValueChanged if it changed.
  void SetIsOn(bool on);
  // Sets the value and the visuals without raising onValueChanged (initial state from settings).
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace eng
