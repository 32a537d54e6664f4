#pragma once
// The side of a long conversation that is listening now.
namespace Pelkin {

enum class WaitingSide { Left = 0, Right = 1 };

}  // namespace Pelkin
