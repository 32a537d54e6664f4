#pragma once

namespace Pelkin {

// How the basketball cannon is worked: drag to aim and release to fire, or a sweeping barrel fired
// by a touch.
enum class ControllType { UserRotateCannon = 0, UserButtonClick = 1 };

}  // namespace Pelkin
