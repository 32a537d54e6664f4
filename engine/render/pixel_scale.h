#pragma once
// A finished frame fitted into a window: where it lands (letterboxed, aspect kept) and the
// resampling that puts it there.
#include "engine/render/pixel_blitter.h"

namespace eng {

// The frame's rectangle inside a window of windowW x windowH pixels: as large as fits with the
// frame's aspect kept, centred, bars on the two other sides.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
  static Letterbox Fit(int frameW, int frameH, int windowW, int windowH);
  // A window point in frame pixels (points over the bars come out beyond the frame's edges).
  Vec2 ToFrame(Vec2 windowPoint, int frameW, int frameH) const;
};

class PixelScale {
 public:
  // Resamples all of src onto all of dst, bilinearly (texel centres at +0.5, edges clamped); the
  // same size copies rows. Alpha is resampled like the colours; dst keeps no alpha of its own.
  static void Bilinear(const PixelView& dst, const ConstPixelView& src);
};

}  // namespace eng
