#include "src/animals/baby_tunables.h"

#include <string>

#include "engine/platform/asset_record.h"

namespace Pelkin {

const BabyTunables& BabyTunables::Get() {
  static const BabyTunables tunables = [] {
    BabyTunables t = eng::LoadAssetRecord<BabyTunables>("animals/baby_tunables.json", "Baby tunables");
    // A nap range given backwards would make every draw fail the "between" promise.
    if (t.maxSleepTime < t.minSleepTime) t.maxSleepTime = t.minSleepTime;
    if (t.tapToHatchCount < 1) t.tapToHatchCount = 1;
    return t;
  }();
  return tunables;
}

}  // namespace Pelkin
