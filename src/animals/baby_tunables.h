#pragma once
// Tunable numbers of eggs and newborns (assets/animals/baby_tunables.json), read once at start-up.
namespace Pelkin {

struct BabyTunables {
  int tapToHatchCount = 4;      // counted taps that open a ready egg (one crack picture per tap)
  int feedToGrowCount = 3;      // bottle meals before a newborn may grow up
  float minSleepTime = 8;       // seconds, range of a newborn's nap between meals
  float maxSleepTime = 14;
  float affectionTime = 3;      // seconds of greeting after hatching
  float tapToHatchCooldown = 0.5f;  // seconds after a counted tap before another counts

  template <class V>
  void Visit(V& v) {
    v.Field("tapToHatchCount", tapToHatchCount);
    v.Field("feedToGrowCount", feedToGrowCount);
    v.Field("minSleepTime", minSleepTime);
    v.Field("maxSleepTime", maxSleepTime);
    v.Field("affectionTime", affectionTime);
    v.Field("tapToHatchCooldown", tapToHatchCooldown);
  }

  // Loaded on first use; a missing or malformed file logs and keeps these defaults.
  static const BabyTunables& Get();
};

}  // namespace Pelkin
