#pragma once
// What an egg or newborn lets the child do; stored as the integer ("babyState" + id).
namespace Pelkin {

// CanGrow means ready: an egg that may be tapped open, or a newborn that may be tapped to grow up.
enum class AnimalBabyState { CantInteract = 0, CanInteract = 1, CanGrow = 2, ShowAffection = 3 };

}  // namespace Pelkin
