#pragma once
// The basketball game's authored tables (assets/minigames/basketball.json), read once: the levels,
// the level counts that win each trophy, the trophy pictures and how the cannon is worked.
#include <string>
#include <vector>

#include "src/minigames/basketball/level_data.h"

namespace Pelkin {

struct BasketballTunables {
  std::vector<LevelData> levelData;
  std::vector<int> trophieLevels;       // levels cleared in one run that win trophy k, in order
  std::vector<std::string> trophies;    // picture of trophy k
  int controlType = 0;                  // ControllType of the cannon

  template <class V>
  void Visit(V& v) {
    v.List("levelData", levelData);
    v.List("trophieLevels", trophieLevels);
    v.List("trophies", trophies);
    v.Field("controlType", controlType);
  }

  // Loaded on first use; records out of range are mended with a log line, and an empty or missing
  // table falls back to one large still basket.
  static const BasketballTunables& Get();
};

}  // namespace Pelkin
