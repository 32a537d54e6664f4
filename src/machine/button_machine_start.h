#pragma once
// The machine's start button: a click plays ButtonClick and asks the machine to begin.
#include "engine/core/object.h"
#include "src/ui/popups/button.h"

namespace Pelkin {

class Machine;

class ButtonMachineStart : public Button {
 public:
  const char* TypeName() const override { return "ButtonMachineStart"; }
  eng::Ref<Machine> machine;
  void Update() override;
};

}  // namespace Pelkin
