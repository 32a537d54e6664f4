/*
 * Computes a picture's corners in bone space by scaling, then turning, then moving its edges about
 * the pivot.
 */
#include "engine/anim/attachment.h"

#include <cmath>

namespace eng {

std::array<Vec2, 4> Attachment::Corners() const {
  // Edges are measured from the pivot: width 4 with pivot.x 0.25 gives -1 and 3.
  float left = -pivot.x * width, right = (1 - pivot.x) * width;
  float bottom = -pivot.y * height, top = (1 - pivot.y) * height;
  float c = std::cos(rotation * kDeg2Rad), s = std::sin(rotation * kDeg2Rad);
  auto place = [&](float px, float py) {
    px *= scaleX;
    py *= scaleY;
    return Vec2{x + c * px - s * py, y + s * px + c * py};
  };
  return {place(left, top), place(right, top), place(right, bottom), place(left, bottom)};
}

}  // namespace eng
