/*
 * Overwrites the local scale from the engine time; the defaults swing it between 0.95 and 1.05
 * about every 1.57 s.
 */
#include "src/ui/tweens/ui_pulsate.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Pelkin {

void UIPulsate::Update() {
  float s = 1 + amplitude * static_cast<float>(std::sin(frequency * eng::Time::time));
  transform().SetLocalScale({s, s, s});
}

}  // namespace Pelkin
