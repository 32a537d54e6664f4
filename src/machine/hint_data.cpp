/*
 * Builds a hint from a combination row by copying its three kinds and deriving picture paths from
 * their type names, so the art files must carry exactly those names. Partners get both pictures,
 * the result only an egg.
 */
#include "src/machine/hint_data.h"

namespace Pelkin {

std::string HintData::AnimalPicture(AnimalTypes kind) {
  return "art/newborns/" + std::string(AnimalTypeName(kind)) + ".svg";
}
std::string HintData::EggPicture(AnimalTypes kind) { return "art/eggs/" + std::string(AnimalTypeName(kind)) + ".svg"; }

HintData HintData::FromCombination(const AnimalCombination& row) {
  HintData h;
  h.type1 = row.type1;
  h.type2 = row.type2;
  h.result = row.resultType;
  h.animal1Visual = AnimalPicture(row.type1);
  h.animal2Visual = AnimalPicture(row.type2);
  h.animal1EggVisual = EggPicture(row.type1);
  h.animal2EggVisual = EggPicture(row.type2);
  h.resultVisual = EggPicture(row.resultType);
  return h;
}

}  // namespace Pelkin
