/*
 * Fits a frame into a window at its own aspect ratio, maps window points back to frame
 * coordinates, and resamples 32-bit pixels bilinearly. The resampler works out source indices and
 * weights once per column and once per row, then blends up to four texels for each destination
 * pixel with integer arithmetic.
 */
#include "engine/render/pixel_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

// The smaller of the two ratios wins, so the whole frame shows: 200x100 in a 400x300 window scales
// by 2 to 400x200, at x 0, y 50.
Letterbox Letterbox::Fit(int frameW, int frameH, int windowW, int windowH) {
  Letterbox b;
  if (frameW <= 0 || frameH <= 0 || windowW <= 0 || windowH <= 0) return b;
  const double scale = std::min(static_cast<double>(windowW) / frameW, static_cast<double>(windowH) / frameH);
  // At least one pixel, since a very thin frame could round to 0 and ToFrame divides by this size.
  b.w = std::clamp(static_cast<int>(std::lround(frameW * scale)), 1, windowW);
  b.h = std::clamp(static_cast<int>(std::lround(frameH * scale)), 1, windowH);
  b.x = (windowW - b.w) / 2;
  b.y = (windowH - b.h) / 2;
  return b;
}

// Points on the bars are not clamped: they come out negative or beyond the frame size.
Vec2 Letterbox::ToFrame(Vec2 p, int frameW, int frameH) const {
  if (w <= 0 || h <= 0) return p;
  return {(p.x - static_cast<float>(x)) * static_cast<float>(frameW) / static_cast<float>(w),
          (p.y - static_cast<float>(y)) * static_cast<float>(frameH) / static_cast<float>(h)};
}

namespace {

constexpr int kWeightBits = 8;  // weights 0..256

// For each destination index along one axis: the first source index and the weight (of 256) of
// the next one, both ends clamped.
struct Taps {
  std::vector<int> first;
  std::vector<int> weight;
};
Taps MakeTaps(int dstN, int srcN) {
  Taps t;
  t.first.resize(static_cast<size_t>(dstN));
  t.weight.resize(static_cast<size_t>(dstN));
  const double step = static_cast<double>(srcN) / dstN;
  for (int i = 0; i < dstN; ++i) {
    // Pixel centres are matched, hence the halves. Stretching 2 texels to 4 gives positions 0,
    // 0.25, 0.75, 1 after clamping, so weights 0, 64, 192, 0.
    const double s = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(srcN - 1));
    int i0 = static_cast<int>(s);
    int w = static_cast<int>(std::lround((s - i0) * (1 << kWeightBits)));
    if (i0 >= srcN - 1) i0 = srcN - 1, w = 0;
    // A weight rounded up to 256 becomes the next texel at weight 0; the line above keeps that
    // index in range.
    if (w == 1 << kWeightBits) ++i0, w = 0;
    t.first[static_cast<size_t>(i)] = i0;
    t.weight[static_cast<size_t>(i)] = w;
  }
  return t;
}

// (a * (256 - w) + b * w) / 256 on all four bytes of two pixels, two channels at a time.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t iw = (1u << kWeightBits) - w;
  // The weights sum to 256, so a lane peaks at 255 * 256 + 128 = 65408 and never carries into its
  // neighbour.
  const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> kWeightBits) & 0x00FF00FFu;
  const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) >> kWeightBits) & 0x00FF00FFu;
  return rb | (ag << 8);
}

}  // namespace

void PixelScale::Bilinear(const PixelView& dst, const ConstPixelView& src) {
  if (!dst.pixels || !src.pixels || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  if (dst.w == src.w && dst.h == src.h) {
    for (int y = 0; y < dst.h; ++y)
      std::memcpy(dst.pixels + static_cast<size_t>(y) * dst.pitch, src.pixels + static_cast<size_t>(y) * src.pitch,
                  static_cast<size_t>(dst.w) * 4);
    return;
  }
  const Taps cols = MakeTaps(dst.w, src.w), rows = MakeTaps(dst.h, src.h);
  for (int y = 0; y < dst.h; ++y) {
    const int sy = rows.first[static_cast<size_t>(y)];
    const uint32_t wy = static_cast<uint32_t>(rows.weight[static_cast<size_t>(y)]);
    const uint32_t* r0 = src.pixels + static_cast<size_t>(sy) * src.pitch;
    // Weight 0 means no second row, which keeps the last row from reading past the raster; sx1
    // does the same for columns.
    const uint32_t* r1 = wy ? r0 + src.pitch : r0;
    uint32_t* out = dst.pixels + static_cast<size_t>(y) * dst.pitch;
    for (int x = 0; x < dst.w; ++x) {
      const int sx = cols.first[static_cast<size_t>(x)];
      const uint32_t wx = static_cast<uint32_t>(cols.weight[static_cast<size_t>(x)]);
      const int sx1 = wx ? sx + 1 : sx;
      out[x] = Lerp(Lerp(r0[sx], r0[sx1], wx), Lerp(r1[sx], r1[sx1], wx), wy);
    }
  }
}

}  // namespace eng
