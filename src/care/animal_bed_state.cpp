/*
 * Gives each bed state its fixed name as text, and "?" for a number that is none of the enum's
 * values.
 */
#include "src/care/animal_bed_state.h"

namespace Pelkin {

std::string_view AnimalBedStateName(AnimalBedState s) {
  switch (s) {
    case AnimalBedState::Empty:
      return "Empty";
    case AnimalBedState::Equipping:
      return "Equipping";
    case AnimalBedState::Equipped:
      return "Equipped";
    case AnimalBedState::Removing:
      return "Removing";
    case AnimalBedState::Removed:
      return "Removed";
  }
  return "?";
}

}  // namespace Pelkin
