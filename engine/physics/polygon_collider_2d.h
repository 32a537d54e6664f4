#pragma once
// A simple polygon (no self-crossing), corners in either winding, shifted by `offset`. Convex
// polygons of up to 8 corners are one piece; others are cut into triangles.
#include "engine/physics/collider_2d.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "PolygonCollider2D"; }
  void DescribeFields(FieldSink& out) const override;
  void ShapeKey(std::vector<float>& key) const override;
  void BuildShapes(Vec2 scale, std::vector<ColliderShape2D>& out) const override;

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { Set(points_, std::move(p)); }

 private:
  std::vector<Vec2> points_;
};

}  // namespace eng
