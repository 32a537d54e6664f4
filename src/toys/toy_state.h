#pragma once
// The lifecycle of a toy that holds an animal (ToyBase::state). Stored as a 32-bit integer.
#include <string_view>

namespace Pelkin {

enum class ToyState { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

std::string_view ToyStateName(ToyState s);

}  // namespace Pelkin
