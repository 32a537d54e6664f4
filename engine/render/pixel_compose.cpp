/*
 * Blends one RGBA image onto another and cuts rectangles out of images, pixel by pixel on 8-bit
 * channels.
 */
#include "engine/render/pixel_compose.h"

#include <algorithm>
#include <cstring>

namespace eng {

void PixelCompose::Over(PixelImage& dst, const PixelImage& src, int x, int y) {
  // The bounds are the overlap in dst coordinates; with x = -3, dst column 0 reads src column 3.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const uint8_t* s = src.At(px - x, py - y);
      const int sa = s[3];
      if (sa == 0) continue;
      uint8_t* d = dst.At(px, py);
      if (sa == 255) {
        std::memcpy(d, s, 4);
        continue;
      }
      // Straight alpha: out = s·sa + d·da·(1 − sa), divided by the result's alpha.
      const int da = d[3];
      // White at alpha 128 over black at alpha 128: 32640 + 16256 = 48896, so alpha becomes 191
      // and each colour channel 8323200 / 48896 = 170.
      const int outA255 = sa * 255 + da * (255 - sa);  // alpha × 255
      if (outA255 == 0) continue;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa * 255 + d[c] * da * (255 - sa)) / outA255);
      d[3] = static_cast<uint8_t>(outA255 / 255);
    }
}

PixelImage PixelCompose::Crop(const PixelImage& src, int x, int y, int w, int h) {
  // Starts clear, which is what pixels outside src keep.
  PixelImage out(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (src.Contains(x + px, y + py)) std::memcpy(out.At(px, py), src.At(x + px, y + py), 4);
  return out;
}

}  // namespace eng
