/*
 * Looks up a state's name; a number outside 0 to 4 gives an empty view.
 */
#include "src/toys/toy_state.h"

#include <array>

namespace Pelkin {

std::string_view ToyStateName(ToyState s) {
  static constexpr std::array<std::string_view, 5> kNames = {"Empty", "Equipping", "Equipped", "Removing", "Removed"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 5 ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace Pelkin
