/*
 * Describes a ball to the 3D physics, with the object's scale already applied.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::DescribeFields(FieldSink& out) const {
  Collider::DescribeFields(out);
  out.Add("radius", radius);
}

ColliderShape SphereCollider::WorldShape(Vec3 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  shape.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  shape.center = Vec3::Scale(center, s);
  return shape;
}

}  // namespace eng
