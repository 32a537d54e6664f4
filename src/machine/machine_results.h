#pragma once
// The machine's verdict on the pair in its pods.
namespace Pelkin {

enum class MachineResults { Waiting = 0, Correct = 1, Wrong = 2 };

}  // namespace Pelkin
