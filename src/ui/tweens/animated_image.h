#pragma once
// Pops a group of elements in at staggered moments: when the scene starts, each element of objList
// starts its LerpScale with StartLerp(d1) (it shrinks to 0, waits, then pulses in) and its LerpColor
// with StartLerp(d2), d1 and d2 drawn independently from [minDelay, maxDelay].
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Pelkin {

class AnimatedImage : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimatedImage"; }
  void Start() override;

  std::vector<eng::Ref<eng::GameObject>> objList;
  float minDelay = 0;
  float maxDelay = 1;
};

}  // namespace Pelkin
