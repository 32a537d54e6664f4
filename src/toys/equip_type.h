#pragma once
// How the animal in a toy got there (ToyBase::equipType).

namespace Pelkin {

enum class EquipType {
  Auto = 0,   // it walked into the toy by itself
  Force = 1,  // the player dropped it on the toy, or took the toy over with a tap
};

}  // namespace Pelkin
