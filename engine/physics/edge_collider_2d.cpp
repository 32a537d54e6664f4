/*
 * Turns a line of points into one edge piece per neighbouring pair; fewer than two points give
 * none.
 */
#include "engine/physics/edge_collider_2d.h"

namespace eng {

void EdgeCollider2D::DescribeFields(FieldSink& out) const {
  Collider2D::DescribeFields(out);
  out.Add("points", static_cast<int>(points_.size()));
}

void EdgeCollider2D::ShapeKey(std::vector<float>& key) const {
  // An added point lengthens the key and a moved one alters it, so either is noticed.
  key.insert(key.end(), {offset().x, offset().y});
  for (Vec2 p : points_) key.insert(key.end(), {p.x, p.y});
}

void EdgeCollider2D::BuildShapes(Vec2 s, std::vector<ColliderShape2D>& out) const {
  for (size_t i = 1; i < points_.size(); ++i) {
    // The offset is added before scaling: x 0.5 with offset 1 and scale 2 lands at 3.
    Vec2 a{(points_[i - 1].x + offset().x) * s.x, (points_[i - 1].y + offset().y) * s.y};
    Vec2 b{(points_[i].x + offset().x) * s.x, (points_[i].y + offset().y) * s.y};
    if ((b - a).Length() < 0.005f) continue;  // shorter than the welding distance
    ColliderShape2D e;
    e.kind = ColliderShape2D::Kind::Edge;
    e.points = {a, b};
    out.push_back(std::move(e));
  }
}

}  // namespace eng
