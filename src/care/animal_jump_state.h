#pragma once
// The phase of an animal's jump onto or off a bed or toy (AnimalBehaviour::jumpState).
namespace Pelkin {

enum class AnimalJumpState {
  Start = 0,  // crouching before take-off
  InAir = 1,
  End = 2,      // landed, finishing the landing crouch
  Neutral = 3,  // not jumping
};

}  // namespace Pelkin
