#pragma once
// A steady pulse: every frame the local scale is 1 + amplitude x sin(frequency x t) on every axis,
// t the engine time in seconds (frequency in radians per second).
#include "engine/core/component.h"

namespace Pelkin {

class UIPulsate : public eng::Component {
 public:
  const char* TypeName() const override { return "UIPulsate"; }
  void Update() override;

  float frequency = 4;
  float amplitude = 0.05f;
};

}  // namespace Pelkin
