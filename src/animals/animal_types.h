#pragma once
// What an animal is: its kind, its life stage and its identity number.
#include <optional>
#include <string_view>

namespace Pelkin {

// Stored and compared as the integer; the name is the skin name and the stem of per-kind keys.
enum class AnimalTypes {
  None = 0, bunny, cat, cheetah, cow, deer, dragon, elephant, hamster, horse, panda, platypus, puppy, sheep,
  unicorn, zebra, bear, boar, unicat
};
constexpr int kAnimalTypeCount = 19;  // None included

enum class AnimalLifeTypes { Egg = 0, Newborn = 1, Baby = 2, Adult = 3, Null = 4 };

std::string_view AnimalTypeName(AnimalTypes type);
std::optional<AnimalTypes> AnimalTypeFromName(std::string_view name);
std::string_view AnimalLifeTypeName(AnimalLifeTypes life);

// One per animal; owned by whichever component carries the animal.
struct AnimalData {
  int id = 0;
  AnimalLifeTypes lifeType = AnimalLifeTypes::Egg;
  AnimalTypes type = AnimalTypes::None;
  void Init(AnimalTypes t, AnimalLifeTypes life) {
    type = t;
    lifeType = life;
  }
};

}  // namespace Pelkin
