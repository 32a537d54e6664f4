#pragma once
// Surface values of a 2D collider. Two touching colliders use the geometric mean of their
// frictions and the larger of their bouncinesses.

namespace eng {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;  // 0 no bounce, 1 keeps the full normal speed
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace eng
