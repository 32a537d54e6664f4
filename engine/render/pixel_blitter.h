#pragma once
// Textured quads drawn straight into a 32-bit pixel buffer: the software path for images when the
// frame is an offscreen surface. SDL's software renderer scales through temporary surfaces the
// size of the whole destination (even when most of it is off screen) and maps textured triangles
// through its generic per-pixel blitter; this visits only the covered pixels of the clip.
#include <array>
#include <cstdint>
#include <vector>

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

// Where a raster is clear, opaque or neither, row by row, so that drawing it skips the clear runs
// and copies the opaque ones without blending. Made once per raster; the raster must not change
// while it is used with this table.
class RasterRuns {
 public:
  enum class Kind : uint8_t { Clear, Opaque, Mixed };
  struct Run {
    int32_t begin = 0, end = 0;  // texels [begin, end) of the row
    Kind kind = Kind::Mixed;
  };
  // Runs shorter than kMinRun texels are folded into the mixed runs around them: a run is only
  // worth its bookkeeping when it saves a few pixels' work.
  static constexpr int kMinRun = 8;
  static RasterRuns Of(const ConstPixelView& src);

  int Height() const { return static_cast<int>(rowStart_.size()) - 1; }
  const Run* RowBegin(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y)]; }
  const Run* RowEnd(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y) + 1]; }
  // The smallest rectangle holding every texel that is not clear (empty when the raster is).
  PixelClip Drawn() const { return drawn_; }
  size_t Bytes() const { return runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(uint32_t); }

 private:
  std::vector<Run> runs_;
  std::vector<uint32_t> rowStart_;  // Height() + 1 entries
  PixelClip drawn_;
};

class PixelBlitter {
 public:
  // Draws src stretched onto the quad whose corners are the destination points (pixel units, a
  // pixel's centre at +0.5) of src's top left, top right, bottom right and bottom left. Every
  // pixel whose centre lies inside takes the nearest texel, multiplied by `tint`, blended over
  // dst with straight alpha (out = src * a + dst * (1 - a); alpha a + dstA * (1 - a)). A
  // parallelogram (any turned, scaled, sheared or mirrored rectangle) maps as one affine piece;
  // another quad as its triangles (0, 1, 2) and (0, 2, 3), the way a textured mesh would. Only
  // pixels inside both clip and dst change; degenerate quads draw nothing. `runs`, made from src,
  // only makes it faster: the pixels come out the same.
  static void Quad(const PixelView& dst, PixelClip clip, const ConstPixelView& src, const std::array<Vec2, 4>& corners,
                   Rgba8 tint, const RasterRuns* runs = nullptr);
};

}  // namespace eng
