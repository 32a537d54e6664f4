/*
 * Builds a scaled rectangle as a four-point polygon. ShapeKey lists the collider's own values that
 * BuildShapes reads, so a new one must go into both.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace eng {

void BoxCollider2D::DescribeFields(FieldSink& out) const {
  Collider2D::DescribeFields(out);
  out.Add("size", Vec3(size_));
}

void BoxCollider2D::ShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset().x, offset().y, size_.x, size_.y});
}

void BoxCollider2D::BuildShapes(Vec2 s, std::vector<ColliderShape2D>& out) const {
  float hx = std::fabs(size_.x * s.x) * 0.5f, hy = std::fabs(size_.y * s.y) * 0.5f;
  // Thinner than the physics' welding distance: no usable shape.
  if (hx < 0.0025f || hy < 0.0025f) return;
  Vec2 c{offset().x * s.x, offset().y * s.y};
  ColliderShape2D box;
  box.kind = ColliderShape2D::Kind::Polygon;
  // Counterclockwise from the lower left, even under negative scale because hx and hy are
  // positive. Size 2 by 1 unscaled spans -1 to 1 and -0.5 to 0.5 around c.
  box.points = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
  out.push_back(std::move(box));
}

}  // namespace eng
