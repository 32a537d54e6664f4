#pragma once
// One animation reference together with the track it plays on.
#include <string>

namespace Pelkin {

struct SkeletonAni {
  std::string refAni;  // the animation's name in the skeleton data; "" for none configured
  int ind = 0;         // track number (AnimationTrack)
};

}  // namespace Pelkin
