#pragma once
// The partner layer's double-reward panel: shown after a rewarded video paid out, it offers a
// second video that pays the same amount once more. The panel hides itself when the player
// declines or after the second video has paid.
#include "engine/core/component.h"

namespace Pelkin {

class DoubleAdReward : public eng::Component {
 public:
  const char* TypeName() const override { return "DoubleAdReward"; }

  int amount = 88;  // coins paid by the second video

  void Watch();
  void Decline();
};

}  // namespace Pelkin
