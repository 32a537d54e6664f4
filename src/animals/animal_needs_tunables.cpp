#include "src/animals/animal_needs_tunables.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace Pelkin {

const AnimalNeedsTunables& AnimalNeedsTunables::Get() {
  static const AnimalNeedsTunables tunables = [] {
    AnimalNeedsTunables t;
    constexpr const char* kAsset = "animals/needs_tunables.json";
    if (auto text = eng::Assets::ReadText(kAsset)) {
      std::string error;
      if (!eng::FromJson(*text, t, &error)) {
        eng::Log::Error(std::string("Animal needs tunables '") + kAsset + "' are malformed (" + error +
                        "); using defaults");
        t = AnimalNeedsTunables{};
      }
    } else {
      eng::Log::Warning(std::string("Animal needs tunables '") + kAsset + "' are missing; using defaults");
    }
    // A range given backwards would break every "drawn between" promise; a zero or negative
    // interval would make an animal hungry or drop trash every frame.
    for (float* lo : {&t.minAdultEatTime, &t.minBabyEatTime, &t.trashTimeMin}) *lo = std::max(1.0f, *lo);
    t.maxAdultEatTime = std::max(t.maxAdultEatTime, t.minAdultEatTime);
    t.maxBabyEatTime = std::max(t.maxBabyEatTime, t.minBabyEatTime);
    t.trashTimeMax = std::max(t.trashTimeMax, t.trashTimeMin);
    return t;
  }();
  return tunables;
}

}  // namespace Pelkin
