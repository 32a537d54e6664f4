#pragma once
namespace Pelkin {

// What the basketball cannon holds.
enum class ToyState { Empty = 0, Equipping = 1, Equipped = 2 };
// How the cannon is worked: drag to aim and release to fire, or a sweeping barrel fired by a touch.
enum class ControllType { UserRotateCannon = 0, UserButtonClick = 1 };

}  // namespace Pelkin
