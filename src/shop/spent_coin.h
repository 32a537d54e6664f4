#pragma once
// A coin image that flies off the coin bar to what the coins bought, then goes away. Only a
// picture: the coins were taken from the balance when the purchase was made.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Pelkin {

class SpentCoin : public eng::Component {
 public:
  const char* TypeName() const override { return "SpentCoin"; }

  static constexpr float kFlightSeconds = 0.5f;

  eng::Vec2 from, to;  // screen reference pixels
  float delay = 0;     // seconds before it sets off
  float timer = 0;

  // Up to five coins from the bar's coin icon to the world point `target`, one after another.
  static void Launch(int amount, eng::Vec3 target);

  void Update() override;
};

}  // namespace Pelkin
