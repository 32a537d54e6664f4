#pragma once
// A disc of `radius` around `offset`; scaled by the larger of the object's x and y scale.
#include "engine/physics/collider_2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }
  void DescribeFields(FieldSink& out) const override;
  void ShapeKey(std::vector<float>& key) const override;
  void BuildShapes(Vec2 scale, std::vector<ColliderShape2D>& out) const override;

  float radius() const { return radius_; }
  void SetRadius(float r) { Set(radius_, r); }

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
