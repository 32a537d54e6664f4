#pragma once
namespace Pelkin {

enum class BasketballAnimalState {
  Init = 0,
  Ready = 1,             // standing (or held by the cannon)
  MoveToTarget = 2,      // walking to its waiting spot
  InAir = 3,             // fired
  RemoveFromScreen = 4,  // missed: rests, then walks off
  AddToRow = 5,          // scored: rests, then rejoins the queue
  Removed = 6,           // parked off screen until a restart
  MoveOffScreen = 7,
};

}  // namespace Pelkin
