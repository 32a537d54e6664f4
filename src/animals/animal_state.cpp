/*
 * Turns an AnimalState into a name by using its integer value as a table index, so kNames must
 * keep the enum's order.
 */
#include "src/animals/animal_state.h"

#include <array>

namespace Pelkin {

std::string_view AnimalStateName(AnimalState s) {
  static constexpr std::array<std::string_view, 19> kNames = {
      "None",   "Walking", "Running",         "Waiting",       "Dragging", "GetBackUp",      "Talking",
      "InToy",  "Eating",  "InPod",           "Sleeping",      "PhysicsTakeOver", "MidAir", "ShowAffection",
      "Pooping", "InBed",  "WaitingForFood", "StopForFood",   "Sing"};
  const auto i = static_cast<size_t>(s);
  // A negative value becomes a huge size_t and so also yields "?".
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace Pelkin
