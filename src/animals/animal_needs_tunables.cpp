#include "src/animals/animal_needs_tunables.h"

#include <algorithm>
#include <string>

#include "engine/platform/asset_record.h"

namespace Pelkin {

const AnimalNeedsTunables& AnimalNeedsTunables::Get() {
  static const AnimalNeedsTunables tunables = [] {
    AnimalNeedsTunables t = eng::LoadAssetRecord<AnimalNeedsTunables>("animals/needs_tunables.json", "Animal needs tunables");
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
