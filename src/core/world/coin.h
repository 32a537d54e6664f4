#pragma once
// A coin image flying to the coin bar. The bar moves it and credits `amount` when it lands; until
// then the coins are not in the balance.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Pelkin {

class Coin : public eng::Component {
 public:
  const char* TypeName() const override { return "Coin"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float time = 0;   // engine time at creation (seconds)
  int amount = 0;
  eng::Vec3 origin;  // start, in screen reference pixels (z unused)
};

}  // namespace Pelkin
