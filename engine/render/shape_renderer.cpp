/*
 * Draws a flat shape by building its contour in local units, carrying each vertex through the
 * object's transform and the camera, then filling and outlining the resulting screen polygon.
 * Curves are divided according to their size in pixels, so the camera and object scale must be
 * worked out before the contour is built.
 */
#include "engine/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"

namespace eng {
namespace {
const char* ShapeName(ShapeRenderer::Shape s) {
  switch (s) {
    case ShapeRenderer::Shape::Rect: return "Rect";
    case ShapeRenderer::Shape::RoundedRect: return "RoundedRect";
    case ShapeRenderer::Shape::Circle: return "Circle";
    case ShapeRenderer::Shape::Polygon: return "Polygon";
  }
  return "?";
}

// Enough segments that the chord error stays under a quarter of a screen pixel.
int Segments(float radiusPx, int lo, int hi) {
  if (radiusPx <= 0.5f) return lo;
  // The step is the angle whose cosine is 1 - 0.25 / radius. A radius of 100 pixels gives about
  // 0.0707 radians, hence 89 segments before clamping to lo..hi.
  float step = std::acos(std::max(-1.0f, 1.0f - 0.25f / radiusPx));
  return std::clamp(static_cast<int>(std::ceil(2 * kPi / std::max(step, 1e-3f))), lo, hi);
}

void Arc(std::vector<Vec2>& out, Vec2 c, Vec2 r, float a0, float a1, int segs) {
  // Both ends are included, so segs segments give segs + 1 points.
  for (int i = 0; i <= segs; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segs);
    out.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
  }
}
}  // namespace

void ShapeRenderer::DescribeFields(FieldSink& out) const {
  out.Add("shape", ShapeName(shape));
  out.Add("size", Vec3(size, 0));
  out.Add("sortingOrder", sortingOrder);
  out.Add("alpha", color.a);
}

std::vector<Vec2> ShapeRenderer::LocalContour(float ppu) const {
  float hw = size.x * 0.5f, hh = size.y * 0.5f;
  std::vector<Vec2> p;
  switch (shape) {
    case Shape::Rect:
      p = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      break;
    case Shape::RoundedRect: {
      // Limited to half the shorter side so that neighbouring corner arcs cannot overlap.
      float r = std::clamp(cornerRadius, 0.0f, std::min(std::fabs(hw), std::fabs(hh)));
      if (r <= 0) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      // One corner is a quarter turn: 89 segments for the full circle become 22 per corner.
      int segs = std::max(2, Segments(r * ppu, 8, 160) / 4);
      // The arcs run counter-clockwise from the bottom left with y up; the straight sides are the
      // gaps between one arc's last point and the next arc's first.
      Arc(p, {-hw + r, -hh + r}, {r, r}, kPi, 1.5f * kPi, segs);
      Arc(p, {hw - r, -hh + r}, {r, r}, 1.5f * kPi, 2 * kPi, segs);
      Arc(p, {hw - r, hh - r}, {r, r}, 0, 0.5f * kPi, segs);
      Arc(p, {-hw + r, hh - r}, {r, r}, 0.5f * kPi, kPi, segs);
      break;
    }
    case Shape::Circle: {
      int n = Segments(std::max(std::fabs(hw), std::fabs(hh)) * ppu, 12, 160);
      Arc(p, {0, 0}, {hw, hh}, 0, 2 * kPi, n);
      // A full turn ends where it began, so the repeated point is dropped.
      p.pop_back();
      break;
    }
    case Shape::Polygon:
      p = points;
      break;
  }
  return p;
}

void ShapeRenderer::DrawWorld(const Camera& camera) {
  if (color.a <= 0 && (outlineWidth <= 0 || outlineColor.a <= 0)) return;
  float ppu = 1.0f / camera.UnitsPerPixel();
  Vec3 s = transform().lossyScale();
  // With uneven scaling the larger axis sets both the curve detail and the outline thickness.
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  std::vector<Vec2> pts = LocalContour(ppu * scale);
  if (pts.size() < 3) return;
  // Through the full transform (rotation, scale, parents), then onto the screen.
  for (Vec2& p : pts) p = camera.WorldToScreen(transform().LocalToWorld(Vec3(p, 0)));
  Draw::FillPolygon(pts, color);
  if (outlineWidth > 0 && outlineColor.a > 0) Draw::StrokePolygon(pts, outlineWidth * ppu * scale, outlineColor);
}

}  // namespace eng
