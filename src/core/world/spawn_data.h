#pragma once
// What a shop entry buys: the template to create and how the room takes it in (World::SpawnObject).
#include <string>

#include "src/animals/animal_types.h"
#include "src/toys/toy_type.h"

namespace Pelkin {

enum class SpawnType { Animal = 0, Toy = 1, ToyNoDecorate = 2, Bed = 3, MatchingMachine = 4 };

struct SpawnData {
  std::string name;
  SpawnType spawnType = SpawnType::Animal;
  std::string templateName;  // the registered template to create
  AnimalTypes animalType = AnimalTypes::cat;
  ToyType toyType = ToyType::Plane;
  int bedType = 0;  // bed index 0 to 11
};

}  // namespace Pelkin
