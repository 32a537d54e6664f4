#pragma once
// The kinds numbered from 0 without None, for tools that step through skins by index. An
// AnimalSkin value is the AnimalTypes value minus one.
#include <string_view>

#include "src/animals/animal_types.h"

namespace Pelkin {

enum class AnimalSkin {
  bunny = 0, cat, cheetah, cow, deer, dragon, elephant, hamster, horse, panda, platypus, puppy, sheep,
  unicorn, zebra, bear, boar, unicat
};
constexpr int kAnimalSkinCount = kAnimalTypeCount - 1;

constexpr AnimalTypes AnimalTypeOfSkin(AnimalSkin skin) { return static_cast<AnimalTypes>(static_cast<int>(skin) + 1); }
// The skin name ("bunny" for 0); "" outside 0..17.
inline std::string_view AnimalSkinName(int index) {
  return index >= 0 && index < kAnimalSkinCount ? AnimalTypeName(static_cast<AnimalTypes>(index + 1)) : std::string_view{};
}

}  // namespace Pelkin
