/*
 * Turns a drawn outline into the convex pieces the 2D physics collides with. BuildShapes shifts
 * and scales the corners, welds close neighbours and makes the order counter-clockwise, which the
 * helpers below rely on. A small convex outline goes out whole through Emit; others are checked
 * for crossing edges and then clipped into triangles. Pieces are appended to the caller's list,
 * and a rejected outline leaves that list at its earlier length.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {
namespace {
// Corners closer than this merge (the 2D physics welds them anyway).
constexpr float kWeld = 0.005f;
// Limits both the area of a piece and the cross product of two edges, below which a turn counts as
// straight.
constexpr float kMinArea = 1e-6f;
constexpr size_t kMaxCorners = 8;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Shoelace sum, positive for counter-clockwise corners: (0,0), (1,0), (1,1) adds 0 + 1 + 0 and
// halves it to 0.5.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}
// Expects counter-clockwise corners, so a right turn beyond the tolerance fails; collinear corners
// pass.
bool Convex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) < -kMinArea) return false;
  }
  return true;
}
// Points on an edge count as inside, so a corner that merely touches a candidate ear blocks it.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}
void Emit(std::vector<Vec2> pts, std::vector<ColliderShape2D>& out) {
  if (SignedArea(pts) < kMinArea) return;
  ColliderShape2D s;
  s.kind = ColliderShape2D::Kind::Polygon;
  s.points = std::move(pts);
  out.push_back(std::move(s));
}
// Strict test: segments that only touch or lie on one line give a zero product and do not count as
// crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}
// Whether two edges that share no corner cross each other.
bool CrossesItself(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}
// Ear clipping of a counter-clockwise simple polygon. False if no ear is left (degenerate).
bool Triangulate(std::vector<Vec2> p, std::vector<ColliderShape2D>& out) {
  // Each pass removes one corner or gives up, so the loop must end.
  while (p.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < p.size() && !clipped; ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
      Vec2 a = p[ia], b = p[i], c = p[ic];
      float turn = Cross(b - a, c - b);
      // The dot product tells a corner passed straight through from a spike that doubles back,
      // whose cross product is also near zero. For (0,0), (1,0), (2,0) the cross is 0 and the dot
      // 1, so the middle corner goes without a triangle.
      if (std::fabs(turn) <= kMinArea && Dot(b - a, c - b) > 0) {  // straight through: drop the corner
        p.erase(p.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (turn <= kMinArea) continue;  // reflex
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j)
        if (j != ia && j != i && j != ic && Inside(p[j], a, b, c)) empty = false;
      if (!empty) continue;
      Emit({a, b, c}, out);
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  Emit(p, out);
  return true;
}
}  // namespace

void PolygonCollider2D::DescribeFields(FieldSink& out) const {
  Collider2D::DescribeFields(out);
  out.Add("points", static_cast<int>(points_.size()));
}

// Uses the unscaled offset and corners in order; a triangle adds 2 + 3 × 2 = 8 floats.
void PolygonCollider2D::ShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset().x, offset().y});
  for (Vec2 p : points_) key.insert(key.end(), {p.x, p.y});
}

void PolygonCollider2D::BuildShapes(Vec2 s, std::vector<ColliderShape2D>& out) const {
  std::vector<Vec2> p;
  for (Vec2 q : points_) {
    // The offset is scaled along with the corner: x 1 with offset 0.5 at scale 2 lands at 3.
    Vec2 w{(q.x + offset().x) * s.x, (q.y + offset().y) * s.y};
    if (p.empty() || (w - p.back()).Length() >= kWeld) p.push_back(w);
  }
  while (p.size() > 1 && (p.front() - p.back()).Length() < kWeld) p.pop_back();
  if (p.size() < 3) return;
  // A negative scale on one axis mirrors the outline and flips its winding, so this runs after
  // scaling.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= kMaxCorners && Convex(p)) {
    Emit(std::move(p), out);
    return;
  }
  size_t before = out.size();
  if (CrossesItself(p) || !Triangulate(p, out)) {
    // Triangulate may have emitted some ears before it failed; drop those but keep shapes that
    // were already in the list.
    out.resize(before);
    Log::Warning("PolygonCollider2D on '" + gameObject().name + "': the outline crosses itself; it has no shape");
  }
}

}  // namespace eng
