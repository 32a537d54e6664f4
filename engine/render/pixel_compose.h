#pragma once
// Pictures composed on the CPU: one image laid over another with straight alpha.
#include "engine/render/pixel_image.h"

namespace eng {

class PixelCompose {
 public:
  // Lays `src` over `dst` with its top-left corner at (x, y) of dst; what falls outside is cut.
  static void Over(PixelImage& dst, const PixelImage& src, int x, int y);
  // The part of `src` with its top-left corner at (x, y), w x h; outside src reads as clear.
  static PixelImage Crop(const PixelImage& src, int x, int y, int w, int h);
};

}  // namespace eng
