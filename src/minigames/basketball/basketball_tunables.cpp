/*
 * Supplies the basketball levels and trophy levels, read from the asset record on first use and
 * corrected before anyone sees them. Every caller of Get shares the same constant object, so the
 * values stay fixed while the program runs.
 */
#include "src/minigames/basketball/basketball_tunables.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"

namespace Pelkin {
namespace {

// Returns the value if it lies within lo and hi, both included, otherwise logs it and returns the
// fallback.
int Mend(int value, int lo, int hi, int fallback, const char* field, size_t index) {
  if (value >= lo && value <= hi) return value;
  eng::Log::Warning("Basketball levels: level " + std::to_string(index) + " has " + field + " " + std::to_string(value) +
                    "; using " + std::to_string(fallback));
  return fallback;
}

}  // namespace

const BasketballTunables& BasketballTunables::Get() {
  static const BasketballTunables tunables = [] {
    auto t = eng::LoadAssetRecord<BasketballTunables>("minigames/basketball.json", "Basketball levels");
    if (t.levelData.empty()) {
      eng::Log::Warning("Basketball levels: no levels; playing one large still basket");
      t.levelData.push_back(LevelData{.level = 1, .coinValue = 5});
    }
    for (size_t i = 0; i < t.levelData.size(); ++i) {
      LevelData& l = t.levelData[i];
      // Coins go to the nearest limit, so 1500 becomes 1000; the fields below take a fixed default
      // instead, so basketSize 7 becomes 2.
      l.coinValue = Mend(l.coinValue, 0, 1000, std::clamp(l.coinValue, 0, 1000), "coinValue", i);
      l.rewardType = Mend(l.rewardType, 0, 1, 0, "rewardType", i);
      l.basketSize = Mend(l.basketSize, 0, 2, 2, "basketSize", i);
      l.basketMovement = Mend(l.basketMovement, 0, 4, 0, "basketMovement", i);
      // basketPosition stays as authored: outside 0..2 the frame keeps its height.
    }
    // A trophy at 0 or below would be won before any shot.
    std::erase_if(t.trophieLevels, [](int level) {
      if (level > 0) return false;
      eng::Log::Warning("Basketball levels: trophy level " + std::to_string(level) + " is not positive; dropped");
      return true;
    });
    return t;
  }();
  return tunables;
}

}  // namespace Pelkin
