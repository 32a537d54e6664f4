#pragma once
// An image asset turned into pixels on the CPU, for game code that paints or composes pictures
// itself (paint masks, line art, stickers burnt into a saved picture). SVGs are rasterised at the
// asked size (stretched to it, not cached); bitmaps are decoded at their own size and scaled to it
// by nearest texel.
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace eng {

class SvgRaster {
 public:
  static constexpr int kMaxSide = 4096;
  // nullopt (logged with the reason) when the asset is missing, cannot be decoded or the size is
  // not within 1..kMaxSide.
  static std::optional<PixelImage> Rasterize(const std::string& asset, int width, int height);
};

}  // namespace eng
