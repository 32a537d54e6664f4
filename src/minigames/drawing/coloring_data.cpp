/*
 * Loads the colouring record on the first call and keeps it for the rest of the run, and turns hex
 * text into colours.
 */
#include "src/minigames/drawing/coloring_data.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"

namespace Pelkin {

const ColoringData& ColoringData::Get() {
  static const ColoringData data = eng::LoadAssetRecord<ColoringData>("minigames/coloring.json", "Colouring data");
  return data;
}

eng::Color ColoringData::ParseColor(const std::string& hex) {
  if (hex.size() == 7 && hex[0] == '#') {
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex.c_str() + 1, &end, 16);
    // strtoul stops at the first character it cannot read: "#12g456" ends at the g, not the
    // terminator, and gives white.
    if (end && *end == '\0') return eng::Color::Hex(static_cast<unsigned>(v));
  }
  eng::Log::Warning("Colouring: the colour '" + hex + "' is not #rrggbb; white is used");
  return eng::Color::White();
}

}  // namespace Pelkin
