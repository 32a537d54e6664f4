#pragma once
// Surface values of a 3D collider. When two colliders touch, each coefficient is combined with
// the other's by the higher-ranked of their two modes (Average < Minimum < Multiply < Maximum).

namespace eng {

enum class PhysicsCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
  float friction = 0.6f;  // Coulomb coefficient, sliding and at rest alike
  float bounciness = 0;   // 0 no bounce, 1 keeps the full normal speed
  PhysicsCombine frictionCombine = PhysicsCombine::Average;
  PhysicsCombine bounceCombine = PhysicsCombine::Average;
  constexpr bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace eng
