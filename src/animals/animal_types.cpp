/*
 * Converts kinds and life stages to names, and kind names back to kinds, through tables indexed by
 * the enum's integer value.
 */
#include "src/animals/animal_types.h"

namespace Pelkin {
namespace {
constexpr std::string_view kNames[kAnimalTypeCount] = {
    "None",  "bunny", "cat",      "cheetah", "cow",   "deer",    "dragon", "elephant", "hamster", "horse",
    "panda", "platypus", "puppy", "sheep",   "unicorn", "zebra", "bear",   "boar",     "unicat"};
constexpr std::string_view kLifeNames[] = {"Egg", "Newborn", "Baby", "Adult", "Null"};
}  // namespace

std::string_view AnimalTypeName(AnimalTypes type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kAnimalTypeCount ? kNames[i] : std::string_view{};
}

std::optional<AnimalTypes> AnimalTypeFromName(std::string_view name) {
  // The search includes index 0, so "None" gives AnimalTypes::None, while an empty or unknown name
  // gives nullopt. The match is exact, including case.
  for (int i = 0; i < kAnimalTypeCount; ++i)
    if (kNames[i] == name) return static_cast<AnimalTypes>(i);
  return std::nullopt;
}

std::string_view AnimalLifeTypeName(AnimalLifeTypes life) {
  int i = static_cast<int>(life);
  return i >= 0 && i <= 4 ? kLifeNames[i] : std::string_view{};
}

}  // namespace Pelkin
