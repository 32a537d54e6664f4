#pragma once
// The machine's scheme button: a click fills and shows the room's scheme popup.
#include "src/ui/popups/button.h"

namespace Pelkin {

class ButtonMachineScheme : public Button {
 public:
  const char* TypeName() const override { return "ButtonMachineScheme"; }
  void Update() override;
};

}  // namespace Pelkin
