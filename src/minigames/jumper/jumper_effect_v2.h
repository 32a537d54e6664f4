#pragma once
// Something loose in the jumper's world (an effect, a coin) that the world shift must carry down
// with the tower: it is on the controller's list exactly while it is enabled.
#include "engine/core/component.h"

namespace Pelkin {

class JumperEffectV2 : public eng::Component {
 public:
  const char* TypeName() const override { return "JumperEffectV2"; }
  void OnEnable() override;
  void OnDisable() override;
};

// A coin lying on a platform; it spins (its x scale follows sin(4 t)).
class JumperCoinV2 : public JumperEffectV2 {
 public:
  const char* TypeName() const override { return "JumperCoinV2"; }
  void Update() override;
};

}  // namespace Pelkin
