#pragma once
// An animal's place in its bed seat's cycle (AnimalBehaviour::animalBedState): jumping in, asleep,
// jumping down, done.
#include <string_view>

namespace Pelkin {

enum class AnimalBedState { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

std::string_view AnimalBedStateName(AnimalBedState s);

}  // namespace Pelkin
