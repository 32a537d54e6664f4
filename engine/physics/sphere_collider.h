#pragma once
// A ball of `radius` around `center`; scaled by the largest axis of the object's scale.
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  const char* TypeName() const override { return "SphereCollider"; }
  void DescribeFields(FieldSink& out) const override;
  ColliderShape WorldShape(Vec3 lossyScale) const override;

  float radius = 0.5f;
};

}  // namespace eng
