#pragma once
// Clicks the Button on its object when the device's back key (Escape) is pressed, while the button
// is active and interactable.
#include "engine/core/component.h"

namespace Pelkin {

class BackKeyClick : public eng::Component {
 public:
  const char* TypeName() const override { return "BackKeyClick"; }
  void Update() override;
};

}  // namespace Pelkin
