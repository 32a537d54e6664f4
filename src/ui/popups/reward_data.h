#pragma once
// A mini-game's result, shown by its win and lose popups.
#include <cstdint>

#include "src/animals/animal_types.h"

namespace Pelkin {

struct RewardData {
  int32_t score = 0;
  int32_t highscore = 0;
  int32_t coinsCollected = 0;
  AnimalTypes skinName = AnimalTypes::None;
  bool giftWon = false;  // the run sent a gift box to the room; the result shows it
};

}  // namespace Pelkin
