#pragma once
// What a newborn is doing; stored as the integer ("babyStatus" + id).
namespace Pelkin {

enum class AnimalBabyStatus { Sleep = 0, Idle = 1, Hungry = 2, Eat = 3 };

}  // namespace Pelkin
