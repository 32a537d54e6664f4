#pragma once
// The nearest hit of a 3D ray.
#include "engine/core/math.h"

namespace eng {

class Collider;

struct RaycastHit {
  Vec3 point;          // world
  Vec3 normal;         // unit surface normal at the point
  float distance = 0;  // from the ray's origin, world units
  Collider* collider = nullptr;
};

}  // namespace eng
