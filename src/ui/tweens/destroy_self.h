#pragma once
// Removes its object `timer` seconds after it starts counting (every frame the timer counts down;
// at 0 or less the object is destroyed).
#include "engine/core/component.h"

namespace Pelkin {

class DestroySelf : public eng::Component {
 public:
  const char* TypeName() const override { return "DestroySelf"; }
  void DescribeFields(eng::FieldSink& out) const override { out.Add("timer", timer); }
  void Update() override;

  float timer = 1;
};

}  // namespace Pelkin
