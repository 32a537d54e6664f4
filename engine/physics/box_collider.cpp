/*
 * Describes a scaled box by center and half extents, leaving the object's rotation and position
 * out.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace eng {

void BoxCollider::DescribeFields(FieldSink& out) const {
  Collider::DescribeFields(out);
  out.Add("size", size);
}

ColliderShape BoxCollider::WorldShape(Vec3 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // A mirroring scale keeps the extents positive but still flips the center.
  shape.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  shape.center = Vec3::Scale(center, s);
  return shape;
}

}  // namespace eng
