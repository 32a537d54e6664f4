#pragma once
// The natural size of an SVG picture, read from its root element without rasterising it.
#include <string>

#include "engine/core/math.h"

namespace eng {

struct SvgSize {
  Vec2 size;          // {0,0} when it cannot be read
  std::string error;  // why, when it cannot
};

// Width and height of the root <svg> element of an asset: its width/height attributes (in px, pt,
// pc, mm, cm or in, at 96 dpi), else its viewBox, else one from the other and the viewBox's aspect.
SvgSize ReadSvgSize(const std::string& asset);

}  // namespace eng
