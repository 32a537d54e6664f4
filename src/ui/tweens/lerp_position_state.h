#pragma once
// Modes of LerpPosition.

namespace Pelkin {

enum class LerpPositionState {
  Delay = 0,   // waiting; afterwards the next state starts (Random only)
  Random = 1,  // ping-pong trips from the origin to random points inside the bounds
  Fixed = 2,   // stays where it is
};

}  // namespace Pelkin
