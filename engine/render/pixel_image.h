#pragma once
// A picture held as pixels: RGBA, 8 bits a channel, straight alpha, rows top to bottom.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  PixelImage() = default;
  PixelImage(int w, int h, Color fill = Color::Clear());

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The pixel at (x, y); the caller keeps (x, y) inside.
  uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);
};

}  // namespace eng
