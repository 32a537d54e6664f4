#pragma once
// A piece of floor for 2D bodies (the only animals with one are those going down a slide). When
// such an animal first touches it while a toy rides it, the ride ends where the animal landed.
#include "engine/core/component.h"

namespace Pelkin {

class Ground2D : public eng::Component {
 public:
  const char* TypeName() const override { return "Ground2D"; }

  static constexpr float kStepAside = 0.25f;  // the animal gets off this far to the right of its landing

  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

}  // namespace Pelkin
