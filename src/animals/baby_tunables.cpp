#include "src/animals/baby_tunables.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace Pelkin {

const BabyTunables& BabyTunables::Get() {
  static const BabyTunables tunables = [] {
    BabyTunables t;
    constexpr const char* kAsset = "animals/baby_tunables.json";
    if (auto text = eng::Assets::ReadText(kAsset)) {
      std::string error;
      if (!eng::FromJson(*text, t, &error)) {
        eng::Log::Error(std::string("Baby tunables '") + kAsset + "' are malformed (" + error + "); using defaults");
        t = BabyTunables{};
      }
    } else {
      eng::Log::Warning(std::string("Baby tunables '") + kAsset + "' are missing; using defaults");
    }
    // A nap range given backwards would make every draw fail the "between" promise.
    if (t.maxSleepTime < t.minSleepTime) t.maxSleepTime = t.minSleepTime;
    if (t.tapToHatchCount < 1) t.tapToHatchCount = 1;
    return t;
  }();
  return tunables;
}

}  // namespace Pelkin
