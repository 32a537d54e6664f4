/*
 * Turns the loaded jumper data into ready values: a low grid height and empty kind or art lists
 * get defaults, and the gradient's colour texts are parsed once. Get builds the shared record on
 * its first call, and SkyAt then blends between the colours prepared there.
 */
#include "src/minigames/jumper/jumper_tunables.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"

namespace Pelkin {
namespace {

eng::Color ParseHex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return eng::Color::White();
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
  return end && *end == '\0' ? eng::Color::Hex(static_cast<unsigned>(rgb)) : eng::Color::White();
}

}  // namespace

eng::Color JumperTunables::SkyAt(float t) const {
  if (skyColors.empty()) return eng::Color::Hex(0xbfe6ff);
  if (t <= skyGradient.front().t) return skyColors.front();
  // Keys must be in ascending t, since the first one at or above t ends the search. With keys at 0
  // and 0.5, t = 0.25 gives f = 0.5, an even blend.
  for (size_t i = 1; i < skyGradient.size(); ++i) {
    const float t0 = skyGradient[i - 1].t, t1 = skyGradient[i].t;
    if (t <= t1) {
      const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
      const eng::Color ca = skyColors[i - 1], cb = skyColors[i];
      return {eng::Lerp(ca.r, cb.r, f), eng::Lerp(ca.g, cb.g, f), eng::Lerp(ca.b, cb.b, f), 1};
    }
  }
  return skyColors.back();
}

const JumperTunables& JumperTunables::Get() {
  static const JumperTunables tunables = [] {
    JumperTunables t = eng::LoadAssetRecord<JumperTunables>("minigames/jumper.json", "Jumper tunables");
    // The opening lays gridHeight - 4 rows, so a height below 5 would leave it none.
    if (t.gridHeight < 5) {
      eng::Log::Warning("Jumper tunables: gridHeight " + std::to_string(t.gridHeight) + " is below 5; using 10");
      t.gridHeight = 10;
    }
    if (t.kinds.empty()) t.kinds.push_back({.name = "normal", .art = {"art/jumper/platform_normal.svg"}});
    for (const JumperGradientKey& key : t.skyGradient) t.skyColors.push_back(ParseHex(key.color));
    for (JumperPlatformKind& k : t.kinds) {
      if (k.art.empty()) k.art.push_back("art/jumper/platform_normal.svg");
      k.collapseTime = std::max(k.collapseTime, 0.1f);
    }
    return t;
  }();
  return tunables;
}

}  // namespace Pelkin
