#pragma once
// The game's lettering: warm dark ink, bold with a white outline so it reads over any picture, or
// plain for running text.
#include "engine/render/draw.h"

namespace Pelkin {

inline constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);

inline eng::TextStyle InkStyle(float size, bool bold = true) {
  eng::TextStyle s;
  s.size = size;
  s.bold = bold;
  s.color = kInk;
  if (bold) {
    s.outline = eng::Color::White();
    s.outlineWidth = 3;
  }
  return s;
}

}  // namespace Pelkin
