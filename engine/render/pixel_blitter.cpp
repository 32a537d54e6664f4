#include "engine/render/pixel_blitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Destination to texel coordinates: u = ax * x + bx * y + cx, v = ay * x + by * y + cy, in texels.
struct Affine {
  double ax = 0, bx = 0, cx = 0, ay = 0, by = 0, cy = 0;
};

// The affine map taking screen points p0, p1, p2 to texel points t0, t1, t2; false when the
// triangle has no area.
bool MapTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 t0, Vec2 t1, Vec2 t2, Affine& m) {
  const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
  const double det = e1x * e2y - e1y * e2x;
  if (std::fabs(det) < 1e-6) return false;
  // Barycentric s (towards p1) and t (towards p2) as functions of the screen point.
  const double sdx = e2y / det, sdy = -e2x / det, tdx = -e1y / det, tdy = e1x / det;
  const double f1x = t1.x - t0.x, f1y = t1.y - t0.y, f2x = t2.x - t0.x, f2y = t2.y - t0.y;
  m.ax = f1x * sdx + f2x * tdx;
  m.bx = f1x * sdy + f2x * tdy;
  m.ay = f1y * sdx + f2y * tdx;
  m.by = f1y * sdy + f2y * tdy;
  m.cx = t0.x - m.ax * p0.x - m.bx * p0.y;
  m.cy = t0.y - m.ay * p0.x - m.by * p0.y;
  return true;
}

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

constexpr int kFrac = 16;  // fixed-point texel steps along a row

// Mul255 of two bytes at once: the bytes in bits 0-7 and 16-23 of `lanes`, each times y (a byte).
// Every product and its rounding stay within their 16 bits, so the lanes come out exactly as
// Mul255 would make them one by one.
inline uint32_t Mul255Pair(uint32_t lanes, uint32_t y) {
  const uint32_t t = lanes * y + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Straight-alpha "over" of an ARGB texel onto an ARGB pixel: out = src * a + dst * (1 - a) per
// colour, alpha a + dstA * (1 - a); red with blue and alpha with green, two bytes a multiply
// (alpha's source part is Mul255(255, a) = a).
inline uint32_t Over(uint32_t a, uint32_t r, uint32_t g, uint32_t b, uint32_t o) {
  const uint32_t inv = 255 - a;
  const uint32_t rb = Mul255Pair((r << 16) | b, a) + Mul255Pair(o & 0x00FF00FFu, inv);
  const uint32_t ag = Mul255Pair(0x00FF0000u | g, a) + Mul255Pair((o >> 8) & 0x00FF00FFu, inv);
  return (ag << 8) | rb;
}

inline void Put(uint32_t* d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 255)
    *d = s;
  else if (a != 0)
    *d = Over(a, (s >> 16) & 255, (s >> 8) & 255, s & 255, *d);
}

inline void PutTinted(uint32_t* d, uint32_t s, Rgba8 t) {
  const uint32_t a = Mul255(s >> 24, t.a);
  if (a == 0) return;
  const uint32_t r = Mul255((s >> 16) & 255, t.r), g = Mul255((s >> 8) & 255, t.g), b = Mul255(s & 255, t.b);
  *d = a == 255 ? 0xFF000000u | (r << 16) | (g << 8) | b : Over(a, r, g, b, *d);
}

// One span of a row; u, v are texel coordinates in 16.16 fixed point, stepped per pixel.
template <bool kTint>
void BlendRow(uint32_t* d, int n, const ConstPixelView& src, int64_t u, int64_t v, int64_t du, int64_t dv, Rgba8 t) {
  const int64_t maxX = src.w - 1, maxY = src.h - 1;
  if (dv == 0) {
    // Upright (unturned) images, the common case: one source row for the whole span.
    const uint32_t* row = src.pixels + static_cast<size_t>(std::clamp<int64_t>(v >> kFrac, 0, maxY)) * static_cast<size_t>(src.pitch);
    for (int i = 0; i < n; ++i, u += du) {
      const uint32_t s = row[std::clamp<int64_t>(u >> kFrac, 0, maxX)];
      if constexpr (kTint)
        PutTinted(d + i, s, t);
      else
        Put(d + i, s);
    }
    return;
  }
  auto put = [&](int i, uint32_t s) {
    if constexpr (kTint)
      PutTinted(d + i, s, t);
    else
      Put(d + i, s);
  };
  // Texel coordinates move in a straight line: when both ends of the span are inside the raster,
  // every texel between is, and none needs clamping.
  auto inside = [&](int64_t c, int64_t dc, int64_t max) {
    const int64_t a = c >> kFrac, b = (c + (n - 1) * dc) >> kFrac;
    return std::min(a, b) >= 0 && std::max(a, b) <= max;
  };
  const size_t pitch = static_cast<size_t>(src.pitch);
  if (n > 0 && inside(u, du, maxX) && inside(v, dv, maxY)) {
    for (int i = 0; i < n; ++i, u += du, v += dv)
      put(i, src.pixels[static_cast<size_t>(v >> kFrac) * pitch + static_cast<size_t>(u >> kFrac)]);
    return;
  }
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    const int64_t tx = std::clamp<int64_t>(u >> kFrac, 0, maxX), ty = std::clamp<int64_t>(v >> kFrac, 0, maxY);
    put(i, src.pixels[static_cast<size_t>(ty) * pitch + static_cast<size_t>(tx)]);
  }
}

// Pixels i of an upright span [0, n) take texel clamp((u + i * du) >> kFrac) of one source row.
struct UprightSpan {
  const uint32_t* row;
  int64_t u, du, maxX;
  int Texel(int i) const { return static_cast<int>(std::clamp<int64_t>((u + i * du) >> kFrac, 0, maxX)); }
  // The first pixel after i whose texel leaves the run [begin, end) that pixel i's texel is in
  // (texels move one way along a span: up when du > 0, down when du < 0).
  int RunEnd(int i, int n, const RasterRuns::Run& r) const {
    int64_t k = n;
    if (du > 0 && r.end <= maxX) {
      const int64_t num = (static_cast<int64_t>(r.end) << kFrac) - u;  // > i * du, as pixel i is in the run
      k = (num + du - 1) / du;
    } else if (du < 0 && r.begin > 0) {
      const int64_t num = u - (static_cast<int64_t>(r.begin) << kFrac);  // >= i * -du
      k = num / -du + 1;
    }
    return static_cast<int>(std::clamp<int64_t>(k, i + 1, n));
  }
  // Calls put(j, texel of pixel j) for the pixels [i, k); without clamping each texel when the two
  // ends need none (texels move one way, so none between does either).
  template <class Put>
  void ForTexels(int i, int k, Put&& put) const {
    const int64_t a = (u + i * du) >> kFrac, b = (u + (k - 1) * du) >> kFrac;
    if (std::min(a, b) >= 0 && std::max(a, b) <= maxX) {
      int64_t at = u + i * du;
      for (int j = i; j < k; ++j, at += du) put(j, row[at >> kFrac]);
      return;
    }
    for (int j = i; j < k; ++j) put(j, row[Texel(j)]);
  }
};

// An upright span drawn run by run: clear runs skipped, opaque ones copied (or only tinted),
// the rest blended texel by texel; the same pixels as BlendRow.
template <bool kTint>
void BlendUprightRuns(uint32_t* d, int n, const ConstPixelView& src, const RasterRuns& runs, int64_t u, int64_t v,
                      int64_t du, Rgba8 t) {
  const int ty = static_cast<int>(std::clamp<int64_t>(v >> kFrac, 0, src.h - 1));
  const UprightSpan span{src.pixels + static_cast<size_t>(ty) * static_cast<size_t>(src.pitch), u, du, src.w - 1};
  const RasterRuns::Run* r = runs.RowBegin(ty);
  const RasterRuns::Run* last = runs.RowEnd(ty) - 1;
  for (int i = 0; i < n;) {
    const int tx = span.Texel(i);
    while (tx >= r->end && r < last) ++r;
    while (tx < r->begin && r > runs.RowBegin(ty)) --r;
    const int k = span.RunEnd(i, n, *r);
    if (r->kind == RasterRuns::Kind::Opaque && !kTint) {
      const int64_t first = (u + i * du) >> kFrac;
      if (du == (int64_t{1} << kFrac) && first >= 0 && first + (k - i) - 1 <= span.maxX)
        std::memcpy(d + i, span.row + first, static_cast<size_t>(k - i) * sizeof(uint32_t));
      else
        span.ForTexels(i, k, [&](int j, uint32_t s) { d[j] = s; });
    } else if (r->kind != RasterRuns::Kind::Clear) {
      span.ForTexels(i, k, [&](int j, uint32_t s) {
        if constexpr (kTint)
          PutTinted(d + j, s, t);
        else
          Put(d + j, s);
      });
    }
    i = k;
  }
}

// Narrows the pixels [lo, hi) of a span to those whose texel coordinate c + i * dc (16.16) may
// fall inside texels [a, b) of an axis `size` texels long; a texel beyond an edge is clamped onto
// it, so an interval reaching an edge is open on that side. A texel of margin keeps rounding out.
void NarrowToTexels(int64_t c, int64_t dc, int a, int b, int size, int& lo, int& hi) {
  constexpr double kTexel = 1 << kFrac;
  const double from = a <= 0 ? -HUGE_VAL : (a - 1) * kTexel, to = b >= size ? HUGE_VAL : (b + 1) * kTexel;
  if (dc == 0) {
    if (!(c >= from && c < to)) hi = lo;
    return;
  }
  // c + i * dc crosses `from` and `to` at these i; the span lies between, one pixel more each way.
  double i0 = (from - static_cast<double>(c)) / static_cast<double>(dc), i1 = (to - static_cast<double>(c)) / static_cast<double>(dc);
  if (i0 > i1) std::swap(i0, i1);
  if (std::isfinite(i0)) lo = std::max(lo, static_cast<int>(std::clamp(std::floor(i0) - 1, -1e9, 1e9)));
  if (std::isfinite(i1)) hi = std::min(hi, static_cast<int>(std::clamp(std::ceil(i1) + 1, -1e9, 1e9)));
}

// One span of a row, through the raster's runs when there are any.
template <bool kTint>
void DrawSpan(uint32_t* d, int n, const ConstPixelView& src, const RasterRuns* runs, int64_t u, int64_t v, int64_t du,
              int64_t dv, Rgba8 t) {
  if (!runs) return BlendRow<kTint>(d, n, src, u, v, du, dv, t);
  if (dv == 0) return BlendUprightRuns<kTint>(d, n, src, *runs, u, v, du, t);
  // Turned: only the part of the span whose texels can fall inside the drawn rectangle.
  const PixelClip drawn = runs->Drawn();
  int lo = 0, hi = n;
  NarrowToTexels(u, du, drawn.x0, drawn.x1, src.w, lo, hi);
  NarrowToTexels(v, dv, drawn.y0, drawn.y1, src.h, lo, hi);
  if (lo >= hi) return;
  BlendRow<kTint>(d + lo, hi - lo, src, u + lo * du, v + lo * dv, du, dv, t);
}

// Fills the convex polygon p[0..n) (either winding) with the mapped texels. A pixel belongs to it
// when its centre lies inside, edges taken half-open (left and top in, right and bottom out) so
// polygons sharing an edge cover each pixel once.
void FillConvex(const PixelView& dst, PixelClip clip, const ConstPixelView& src, const RasterRuns* runs, const Vec2* p, int n,
                const Affine& m, Rgba8 tint) {
  float ymin = p[0].y, ymax = p[0].y;
  for (int i = 1; i < n; ++i) ymin = std::min(ymin, p[i].y), ymax = std::max(ymax, p[i].y);
  // Clamped to the clip before the cast: a far-reaching quad must not overflow an int.
  auto first = [](double edge, int lo, int hi) { return static_cast<int>(std::ceil(std::clamp(edge - 0.5, lo - 1.0, hi + 1.0))); };
  const int yBegin = std::max(clip.y0, first(ymin, clip.y0, clip.y1));
  const int yEnd = std::min(clip.y1, first(ymax, clip.y0, clip.y1));
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const double scale = static_cast<double>(1 << kFrac);
  // Clamped so that a sliver a fraction of a pixel wide (huge texel steps) cannot overflow.
  constexpr double kLimit = 1e15;
  auto fixed = [&](double texel) { return static_cast<int64_t>(std::clamp(std::floor(texel * scale), -kLimit, kLimit)); };
  const int64_t du = static_cast<int64_t>(std::llround(std::clamp(m.ax * scale, -kLimit, kLimit)));
  const int64_t dv = static_cast<int64_t>(std::llround(std::clamp(m.ay * scale, -kLimit, kLimit)));
  for (int y = yBegin; y < yEnd; ++y) {
    const double yc = y + 0.5;
    double xl = 1e30, xr = -1e30;
    for (int i = 0; i < n; ++i) {
      // Each edge from its upper end, so two polygons sharing it compute the same crossing.
      Vec2 lo = p[i], hi = p[(i + 1) % n];
      if (hi.y < lo.y) std::swap(lo, hi);
      if (!(yc >= lo.y && yc < hi.y)) continue;
      const double x = lo.x + (yc - lo.y) * (static_cast<double>(hi.x) - lo.x) / (static_cast<double>(hi.y) - lo.y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (!(xl < xr)) continue;
    const int x0 = std::max(clip.x0, first(xl, clip.x0, clip.x1));
    const int x1 = std::min(clip.x1, first(xr, clip.x0, clip.x1));
    if (x0 >= x1) continue;
    const double xc = x0 + 0.5;
    const int64_t u = fixed(m.ax * xc + m.bx * yc + m.cx), v = fixed(m.ay * xc + m.by * yc + m.cy);
    uint32_t* row = dst.pixels + static_cast<size_t>(y) * static_cast<size_t>(dst.pitch) + x0;
    if (tinted)
      DrawSpan<true>(row, x1 - x0, src, runs, u, v, du, dv, tint);
    else
      DrawSpan<false>(row, x1 - x0, src, runs, u, v, du, dv, tint);
  }
}

bool Finite(const std::array<Vec2, 4>& q) {
  for (Vec2 p : q)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

}  // namespace

RasterRuns RasterRuns::Of(const ConstPixelView& src) {
  RasterRuns out;
  out.rowStart_.reserve(static_cast<size_t>(std::max(src.h, 0)) + 1);
  out.drawn_ = {src.w, src.h, 0, 0};
  auto kindOf = [](uint32_t texel) {
    const uint32_t a = texel >> 24;
    return a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Mixed;
  };
  for (int y = 0; y < src.h; ++y) {
    out.rowStart_.push_back(static_cast<uint32_t>(out.runs_.size()));
    const uint32_t* row = src.pixels + static_cast<size_t>(y) * static_cast<size_t>(src.pitch);
    for (int x = 0; x < src.w;) {
      const Kind k = kindOf(row[x]);
      int end = x + 1;
      while (end < src.w && kindOf(row[end]) == k) ++end;
      const Kind kept = k != Kind::Mixed && end - x < kMinRun ? Kind::Mixed : k;
      if (!out.runs_.empty() && out.runs_.size() > out.rowStart_.back() && kept == Kind::Mixed &&
          out.runs_.back().kind == Kind::Mixed)
        out.runs_.back().end = end;
      else
        out.runs_.push_back({x, end, kept});
      if (k != Kind::Clear) {
        out.drawn_.x0 = std::min(out.drawn_.x0, x), out.drawn_.x1 = std::max(out.drawn_.x1, end);
        out.drawn_.y0 = std::min(out.drawn_.y0, y), out.drawn_.y1 = std::max(out.drawn_.y1, y + 1);
      }
      x = end;
    }
  }
  out.rowStart_.push_back(static_cast<uint32_t>(out.runs_.size()));
  if (out.drawn_.x0 >= out.drawn_.x1) out.drawn_ = {};
  return out;
}

void PixelBlitter::Quad(const PixelView& dst, PixelClip clip, const ConstPixelView& src, const std::array<Vec2, 4>& q,
                        Rgba8 tint, const RasterRuns* runs) {
  if (!dst.pixels || !src.pixels || src.w <= 0 || src.h <= 0 || tint.a == 0 || !Finite(q)) return;
  if (runs && (runs->Height() != src.h || runs->Drawn().x0 >= runs->Drawn().x1)) {
    if (runs->Height() == src.h) return;  // nothing in it is drawn
    runs = nullptr;                        // made from another raster: not to be trusted
  }
  clip.x0 = std::max(clip.x0, 0);
  clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, dst.w);
  clip.y1 = std::min(clip.y1, dst.h);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (Vec2 p : q) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  if (maxX <= clip.x0 || minX >= clip.x1 || maxY <= clip.y0 || minY >= clip.y1) return;

  const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
  const Vec2 t0{0, 0}, t1{w, 0}, t2{w, h}, t3{0, h};
  Affine m;
  const Vec2 gap = q[0] + q[2] - q[1] - q[3];
  if (std::fabs(gap.x) < 0.01f && std::fabs(gap.y) < 0.01f) {
    if (MapTriangle(q[0], q[1], q[3], t0, t1, t3, m)) FillConvex(dst, clip, src, runs, q.data(), 4, m, tint);
    return;
  }
  const Vec2 a[3] = {q[0], q[1], q[2]}, b[3] = {q[0], q[2], q[3]};
  if (MapTriangle(a[0], a[1], a[2], t0, t1, t2, m)) FillConvex(dst, clip, src, runs, a, 3, m, tint);
  if (MapTriangle(b[0], b[1], b[2], t0, t2, t3, m)) FillConvex(dst, clip, src, runs, b, 3, m, tint);
}

}  // namespace eng
