#pragma once
// A trick the trampoline adds to its next bounce (ToyTrampoline::bonusAction).

namespace Pelkin {

enum class BonusAction { Rotate360 = 0, Rotate720 = 1, RotateNegative360 = 2, Rotate180 = 3, None = 4 };

}  // namespace Pelkin
