#pragma once
// The coin balance display of the room and of each mini-game scene.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Pelkin {

class CoinsBar : public eng::Component {
 public:
  const char* TypeName() const override { return "CoinsBar"; }

  // Starts a coin flight of `amount` coins from the world position `pos`; credited on arrival.
  virtual void AddCoins(int amount, eng::Vec3 pos);
};

}  // namespace Pelkin
