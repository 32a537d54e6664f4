#pragma once
// The colouring game's authored data (assets/minigames/coloring.json): the pictures with their
// parts and line art, the palette and the brush width.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pelkin {

struct ColoringPictureRecord {
  std::string name;   // in the save log line
  std::string parts;  // SVG, part k filled with red 12 + 20 k
  std::string lines;  // SVG line art, drawn over the paint
  int partCount = 0;
  int width = 1000, height = 750;  // pixels of the paint and of the saved PNG
  template <class V>
  void Visit(V& v) {
    v.Field("name", name);
    v.Field("parts", parts);
    v.Field("lines", lines);
    v.Field("partCount", partCount);
    v.Field("width", width);
    v.Field("height", height);
  }
};

struct ColoringData {
  std::vector<ColoringPictureRecord> pictures;
  std::vector<std::string> palette;  // "#rrggbb"
  int initialColor = 7;              // the swatch that holds the mark at start
  float drawSize = 36;               // brush width, picture pixels
  template <class V>
  void Visit(V& v) {
    v.List("pictures", pictures);
    v.List("palette", palette);
    v.Field("initialColor", initialColor);
    v.Field("drawSize", drawSize);
  }
  static const ColoringData& Get();
  // "#rrggbb" as a colour; white (logged) when malformed.
  static eng::Color ParseColor(const std::string& hex);
};

}  // namespace Pelkin
