#pragma once
// An open line through `points` (at least two), shifted by `offset`. It has no inside: points
// never overlap it, and it is solid from both sides.
#include "engine/physics/collider_2d.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "EdgeCollider2D"; }
  void DescribeFields(FieldSink& out) const override;
  void ShapeKey(std::vector<float>& key) const override;
  void BuildShapes(Vec2 scale, std::vector<ColliderShape2D>& out) const override;

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { Set(points_, std::move(p)); }

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
