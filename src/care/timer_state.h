#pragma once
// Where a CoolDownTimer stands. Completed is never entered: a finished cool-down goes back to None.
namespace Pelkin {

enum class TimerState { None = 0, Counting = 1, Completed = 2 };

}  // namespace Pelkin
