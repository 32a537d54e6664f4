#pragma once
// Which seat of a bed an animal is going to (AnimalBehaviour::bedData), made fresh for every
// seating by AnimalBehaviour::InitBedSeatData.
namespace Pelkin {

struct BedSeatData {
  int seat = 0;
  bool showTimer = true;          // the seat's countdown shows while the animal sleeps
  bool enterOnCollision = false;  // it walked in by itself: it crouches before jumping in
};

}  // namespace Pelkin
