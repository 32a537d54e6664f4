/*
 * Builds a scaled circle, with ShapeKey listing the offset and radius it depends on.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::DescribeFields(FieldSink& out) const {
  Collider2D::DescribeFields(out);
  out.Add("radius", radius_);
}

void CircleCollider2D::ShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset().x, offset().y, radius_});
}

void CircleCollider2D::BuildShapes(Vec2 s, std::vector<ColliderShape2D>& out) const {
  ColliderShape2D c;
  c.kind = ColliderShape2D::Kind::Circle;
  c.center = {offset().x * s.x, offset().y * s.y};
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  c.radius = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
  // A vanishing circle adds no shape.
  if (c.radius > 1e-5f) out.push_back(std::move(c));
}

}  // namespace eng
