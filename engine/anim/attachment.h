#pragma once
// A picture hung on a slot's bone: an image asset placed, turned and scaled in the bone's space.
// Immutable in skeleton data; skins copy attachments by value.
#include <array>
#include <string>

#include "engine/core/math.h"

namespace eng {

struct Attachment {
  std::string picture;           // asset path ("art/animals/cat_head.svg"); "" draws a placeholder outline
  float width = 1, height = 1;   // world units at scale 1
  float x = 0, y = 0;            // where the pivot sits, in bone space
  float rotation = 0;            // degrees, counter-clockwise, about the pivot
  float scaleX = 1, scaleY = 1;  // about the pivot
  Vec2 pivot{0.5f, 0.5f};        // point of the picture at (x, y); (0, 0) bottom left, (1, 1) top right

  // The picture's corners in bone space: top left, top right, bottom right, bottom left.
  std::array<Vec2, 4> Corners() const;
};

}  // namespace eng
