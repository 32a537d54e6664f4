/*
 * Stores pixels as bytes and converts them to and from float colours, for images filled with one
 * colour at construction.
 */
#include "engine/render/pixel_image.h"

#include <cmath>

namespace eng {
namespace {
// Rounds to nearest, so a byte read by Get and given back to Set is unchanged.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

// Negative sizes become 0, giving an empty image.
PixelImage::PixelImage(int w, int h, Color fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Set(x, y, fill);
}

Color PixelImage::Get(int x, int y) const {
  const uint8_t* p = At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::Set(int x, int y, Color c) {
  uint8_t* p = At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

}  // namespace eng
