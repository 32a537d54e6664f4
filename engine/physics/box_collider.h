#pragma once
// A box volume: `size` along the object's local axes, around `center`.
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  const char* TypeName() const override { return "BoxCollider"; }
  void DescribeFields(FieldSink& out) const override;
  ColliderShape WorldShape(Vec3 lossyScale) const override;

  Vec3 size{1, 1, 1};
};

}  // namespace eng
