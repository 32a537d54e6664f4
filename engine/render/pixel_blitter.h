#pragma once
// Textured quads drawn straight into a 32-bit pixel buffer: the software path for images when the
// frame is an offscreen surface. SDL's software renderer scales through temporary surfaces the
// size of the whole destination (even when most of it is off screen) and maps textured triangles
// through its generic per-pixel blitter; this visits only the covered pixels of the clip.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

// ARGB8888 pixels (alpha in the top byte, straight alpha); rows `pitch` pixels apart.
struct PixelView {
  uint32_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
};
struct ConstPixelView {
  const uint32_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
};
// Half-open pixel bounds: x0 <= x < x1, y0 <= y < y1.
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

class PixelBlitter {
 public:
  // Draws src stretched onto the quad whose corners are the destination points (pixel units, a
  // pixel's centre at +0.5) of src's top left, top right, bottom right and bottom left. Every
  // pixel whose centre lies inside takes the nearest texel, multiplied by `tint`, blended over
  // dst with straight alpha (out = src * a + dst * (1 - a); alpha a + dstA * (1 - a)). A
  // parallelogram (any turned, scaled, sheared or mirrored rectangle) maps as one affine piece;
  // another quad as its triangles (0, 1, 2) and (0, 2, 3), the way a textured mesh would. Only
  // pixels inside both clip and dst change; degenerate quads draw nothing.
  static void Quad(const PixelView& dst, PixelClip clip, const ConstPixelView& src, const std::array<Vec2, 4>& corners,
                   Rgba8 tint);
};

}  // namespace eng
