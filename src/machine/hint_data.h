#pragma once
// One row of the matching-hint table: the pair, what it makes and the pictures the panel shows.
// Built from the combination table (MatchingScheme), so hints and verdicts never disagree.
#include <string>

#include "src/animals/animal_combination.h"

namespace Pelkin {

struct HintData {
  std::string animal1Visual, animal2Visual;        // the grown partners
  std::string animal1EggVisual, animal2EggVisual;  // a partner not owned yet, as an egg
  std::string resultVisual;                        // the egg the pair makes
  AnimalTypes type1 = AnimalTypes::None, type2 = AnimalTypes::None, result = AnimalTypes::None;

  static HintData FromCombination(const AnimalCombination& row);
  static std::string AnimalPicture(AnimalTypes kind);  // the newborn's face picture
  static std::string EggPicture(AnimalTypes kind);
};

}  // namespace Pelkin
