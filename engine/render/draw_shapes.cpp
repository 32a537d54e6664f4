/*
 * Builds triangle meshes for filled and stroked shapes and submits them to SDL without a texture;
 * plain rectangles use SDL's own fill. Outlines pass through FillContour or StrokeContour, which
 * clean the points, compute an outward offset per vertex and add a band fading to transparent for
 * smooth edges. Points may wind either way, since the sign of the area decides which side is
 * outward. Each call builds its own mesh, while the renderer, clip and scale come from the shared
 * drawing state.
 */
#include "engine/render/draw_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/draw_context.h"

namespace eng {
namespace draw_detail {
namespace {

// Anti-aliasing fringe around filled shapes, in reference pixels.
constexpr float kFringe = 1.0f;

// Shapes: contours in screen pixels, filled by triangles with a fading fringe for smooth edges.

struct Mesh {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  int Add(Vec2 p, SDL_Color c) {
    v.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) { idx.insert(idx.end(), {a, b, c}); }
  void Submit() {
    if (!idx.empty() && CanDraw())
      SDL_RenderGeometry(R(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Normalized(Vec2 v) {
  float l = v.Length();
  // A vector too short to have a direction gives zero instead of a division by almost nothing;
  // callers test for that.
  return l > 1e-6f ? v / l : Vec2{0, 0};
}

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  // The shoelace sum, positive for points running clockwise on screen: (0,0), (2,0), (2,2), (0,2)
  // gives 4.
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Drops repeated points (and a closing point equal to the first): they break normals and ears.
std::vector<Vec2> CleanContour(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  out.reserve(in.size());
  for (Vec2 p : in) {
    // One such coordinate would spread into the area and the offsets of its neighbours.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || (p - out.back()).Length() > 1e-3f) out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).Length() <= 1e-3f) out.pop_back();
  return out;
}

// Outward offset per vertex for a unit distance: the mitre of the two edge normals, its length
// capped so sharp corners do not spike.
std::vector<Vec2> Miters(const std::vector<Vec2>& p) {
  size_t n = p.size();
  float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  auto normal = [&](Vec2 d) {
    d = Normalized(d);
    // For a clockwise contour the top edge runs along (1, 0) and gets (0, -1), which points up and
    // out; orient flips the result for the other winding.
    return Vec2{d.y, -d.x} * orient;
  };
  std::vector<Vec2> m(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 n0 = normal(p[i] - p[(i + n - 1) % n]);
    Vec2 n1 = normal(p[(i + 1) % n] - p[i]);
    Vec2 bis = Normalized(n0 + n1);
    // Where the contour doubles back on itself the two normals cancel, so the first one stands in.
    if (bis.Length() < 0.5f) bis = n0;
    // Dividing by this cosine keeps the shifted edges one unit away: a right angle gives about
    // 0.71, hence a length of 1.41. The floor of 0.25 limits the length to 4.
    float c = std::max(Dot(bis, n0), 0.25f);
    m[i] = bis / c;
  }
  return m;
}

// A band along a closed contour between offsets a and b (pixels along the outward mitre).
void Band(Mesh& mesh, const std::vector<Vec2>& p, const std::vector<Vec2>& m, float a, SDL_Color ca, float b,
          SDL_Color cb) {
  size_t n = p.size();
  // Taken before adding, so a band can extend a mesh that already holds vertices. Each point then
  // owns two of them, offset a at base + 2i and offset b right after it.
  int base = static_cast<int>(mesh.v.size());
  for (size_t i = 0; i < n; ++i) {
    mesh.Add(p[i] + m[i] * a, ca);
    mesh.Add(p[i] + m[i] * b, cb);
  }
  for (size_t i = 0; i < n; ++i) {
    int i0 = base + static_cast<int>(2 * i), i1 = base + static_cast<int>(2 * ((i + 1) % n));
    mesh.Tri(i0, i0 + 1, i1 + 1);
    mesh.Tri(i0, i1 + 1, i1);
  }
}

bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c, float orient) {
  // Points on an edge count as inside, so a corner touching a candidate ear blocks it.
  return Cross(b - a, q - a) * orient >= 0 && Cross(c - b, q - b) * orient >= 0 && Cross(a - c, q - c) * orient >= 0;
}

// Ear clipping of a simple polygon; indices into p, three per triangle. Self-intersecting input
// still terminates (the remaining corner is clipped anyway) and yields something drawable.
void Triangulate(const std::vector<Vec2>& p, std::vector<int>& tris) {
  size_t n = p.size();
  if (n < 3) return;
  if (IsConvex(p)) {
    // A fan from point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    return;
  }
  float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  std::vector<int> left(n);
  for (size_t i = 0; i < n; ++i) left[i] = static_cast<int>(i);
  size_t guard = 0;
  // Each pass removes exactly one corner, ear or not, so n points take n - 3 passes; guard bounds
  // the corner tests as well.
  while (left.size() > 3 && guard < 4 * n * n) {
    bool clipped = false;
    size_t m = left.size();
    for (size_t k = 0; k < m; ++k, ++guard) {
      int ia = left[(k + m - 1) % m], ib = left[k], ic = left[(k + 1) % m];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(b - a, c - b) * orient <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int q = left[j];
        if (q == ia || q == ib || q == ic) continue;
        if (InTriangle(p[q], a, b, c, orient)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<long>(k));
      clipped = true;
      // The erase shifted the positions and made m stale, so the search starts over.
      break;
    }
    if (!clipped) {  // no ear: degenerate or self-intersecting; cut a corner and go on
      tris.insert(tris.end(), {left[m - 1], left[0], left[1]});
      left.erase(left.begin());
    }
  }
  if (left.size() == 3) tris.insert(tris.end(), {left[0], left[1], left[2]});
}

}  // namespace

void FillContour(std::vector<Vec2> pts, Color c) {
  if (!CanDraw() || c.a <= 0) return;
  pts = CleanContour(pts);
  if (pts.size() < 3 || std::fabs(SignedArea(pts)) < 1e-4f) return;
  Mesh mesh;
  SDL_Color sc = ToSdl(c), clear = sc;
  // The fringe keeps the fill's colour and loses only alpha, so the edge does not darken as it
  // fades.
  clear.a = 0;
  // The contour goes in first, so the indices Triangulate writes, which count into pts, are valid
  // mesh indices too.
  for (Vec2 p : pts) mesh.Add(p, sc);
  Triangulate(pts, mesh.idx);
  Band(mesh, pts, Miters(pts), 0, sc, kFringe, clear);
  mesh.Submit();
}

void StrokeContour(std::vector<Vec2> pts, float width, Color c) {
  if (!CanDraw() || c.a <= 0 || width <= 0) return;
  pts = CleanContour(pts);
  if (pts.size() < 2) return;
  std::vector<Vec2> m = Miters(pts);
  Mesh mesh;
  SDL_Color sc = ToSdl(c), clear = sc;
  clear.a = 0;
  // A width of 4 is solid from -2 to 2 along the offsets, then fades out by 3 on either side.
  float h = width * 0.5f;
  Band(mesh, pts, m, -h, sc, h, sc);
  Band(mesh, pts, m, h, sc, h + kFringe, clear);
  Band(mesh, pts, m, -h, sc, -h - kFringe, clear);
  mesh.Submit();
}

namespace {

// Segments for a circle of radius r pixels: chord error under a quarter pixel.
int CircleSegments(float r) {
  if (r <= 0.5f) return 8;
  // The angle whose arc departs a quarter pixel from the radius: for r = 10, acos(0.975) is about
  // 0.224, which gives 29 segments.
  float step = std::acos(std::max(-1.0f, 1.0f - 0.25f / r));
  int n = static_cast<int>(std::ceil(2 * kPi / std::max(step, 1e-3f)));
  return std::clamp(n, 8, 160);
}

void ArcPoints(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1, int segs) {
  // Both ends are included, so segs + 1 points are added; segs must be above zero.
  for (int i = 0; i <= segs; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segs);
    out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
}

std::vector<Vec2> RoundedRectContour(Rect r, float radius) {
  // Limited to half the shorter side, or opposite corners would cross: a 100x40 rectangle with
  // radius 30 gets 20 and round ends.
  radius = std::clamp(radius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) * 0.5f);
  if (radius <= 0.01f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  std::vector<Vec2> p;
  int segs = std::max(2, CircleSegments(radius) / 4);
  float x0 = r.x + radius, x1 = r.x + r.w - radius, y0 = r.y + radius, y1 = r.y + r.h - radius;
  // The corners run clockwise on screen from the top left. Only arcs are added: the straight sides
  // come from joining one arc's end to the next one's start, and where those coincide CleanContour
  // drops the repeat.
  ArcPoints(p, {x0, y0}, radius, kPi, 1.5f * kPi, segs);
  ArcPoints(p, {x1, y0}, radius, 1.5f * kPi, 2 * kPi, segs);
  ArcPoints(p, {x1, y1}, radius, 0, 0.5f * kPi, segs);
  ArcPoints(p, {x0, y1}, radius, 0.5f * kPi, kPi, segs);
  return p;
}

}  // namespace

void Placeholder(Rect dst) {
  if (!CanDraw()) return;
  Rect r = dst;
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  // A minimum size keeps the marker visible for tiny images. Insetting by 1.5, half the stroke,
  // keeps its solid part within the rectangle.
  r.w = std::max(r.w, 8.0f);
  r.h = std::max(r.h, 8.0f);
  std::vector<Vec2> box{{r.x + 1.5f, r.y + 1.5f}, {r.x + r.w - 1.5f, r.y + 1.5f}, {r.x + r.w - 1.5f, r.y + r.h - 1.5f},
                        {r.x + 1.5f, r.y + r.h - 1.5f}};
  StrokeContour(box, 3, Color::Hex(0xFF00FF));
}

}  // namespace draw_detail

using namespace draw_detail;

// Has no fringe, so its edges are not softened like those of the other shapes.
void Draw::FillRect(Rect r, Color c) {
  if (!CanDraw() || c.a <= 0) return;
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(R(), s.r, s.g, s.b, s.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(R(), &f);
}

void Draw::FillRoundedRect(Rect r, float radius, Color c) { FillContour(RoundedRectContour(r, radius), c); }

void Draw::FillCircle(Vec2 center, float radius, Color c) {
  if (radius <= 0) return;
  std::vector<Vec2> p;
  // The scale only adds segments for a finer target; the points stay in reference pixels.
  int n = CircleSegments(radius * Clip().targetScale);
  ArcPoints(p, center, radius, 0, 2 * kPi, n);
  p.pop_back();  // the last point repeats the first
  FillContour(std::move(p), c);
}

void Draw::FillPolygon(const std::vector<Vec2>& points, Color c) { FillContour(points, c); }

void Draw::Line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = Normalized(b - a);
  if (d.Length() == 0 || width <= 0) return;
  // Half the width to each side: from (0,0) to (10,0) with width 4, n is (0, 2) and the ends are
  // cut flat at both points.
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
  FillContour({a + n, b + n, b - n, a - n}, c);
}

void Draw::StrokePolygon(const std::vector<Vec2>& points, float width, Color c) { StrokeContour(points, width, c); }

}  // namespace eng
