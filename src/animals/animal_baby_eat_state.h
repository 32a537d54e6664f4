#pragma once
// Where a newborn is in its meal-and-nap cycle (memory only: a restored newborn starts Hungry).
namespace Pelkin {

enum class AnimalBabyEatState { Hungry = 0, Eating = 1, EatingEnd = 2, Sleep = 3, None = 4 };

}  // namespace Pelkin
