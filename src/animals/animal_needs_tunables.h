#pragma once
// Tunable numbers of a grown animal's needs (assets/animals/needs_tunables.json), read once at
// start-up and put on every animal by the "Animal" template. Seconds.
namespace Pelkin {

struct AnimalNeedsTunables {
  float minAdultEatTime = 90, maxAdultEatTime = 180;  // between an adult's hungers
  float minBabyEatTime = 30, maxBabyEatTime = 90;     // between a Baby-stage animal's hungers
  float trashTimeMin = 40, trashTimeMax = 120;        // before an animal drops trash while it waits

  template <class V>
  void Visit(V& v) {
    v.Field("minAdultEatTime", minAdultEatTime);
    v.Field("maxAdultEatTime", maxAdultEatTime);
    v.Field("minBabyEatTime", minBabyEatTime);
    v.Field("maxBabyEatTime", maxBabyEatTime);
    v.Field("trashTimeMin", trashTimeMin);
    v.Field("trashTimeMax", trashTimeMax);
  }

  // Loaded on first use; a missing or malformed file logs and keeps these defaults.
  static const AnimalNeedsTunables& Get();
};

}  // namespace Pelkin
