#pragma once
// Filled and stroked contours in screen pixels, with a fading fringe for smooth edges, and the
// magenta box drawn where a picture or a text cannot be. Internal to engine/render.
#include <vector>

#include "engine/core/math.h"

namespace eng::draw_detail {

void FillContour(std::vector<Vec2> pts, Color c);
void StrokeContour(std::vector<Vec2> pts, float width, Color c);
void Placeholder(Rect dst);

}  // namespace eng::draw_detail
