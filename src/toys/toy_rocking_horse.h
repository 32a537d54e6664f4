#pragma once
// The rocking horse: it rocks while ridden and for five seconds after the last tap, twice as far
// for a second after each tap on its rider; at rest it leans back a little. The rider sits on the
// saddle, which rocks with the horse, and creaks back and forth with it.
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

class ToyRockingHorse : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyRockingHorse"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kRestAngle = 5;       // degrees, leaning back when nobody rocks it
  static constexpr float kTapBoostSeconds = 1;  // a tap doubles the swing for this long
  static constexpr float kTapRockSeconds = 5;   // and keeps it rocking this long
  static constexpr float kCreakAngle = 8;       // degrees either side of upright where it creaks

  // --- Template values ---
  float rotationMultiplier = 25;  // rocking amplitude, degrees
  float speedMultiplier = 2;      // angular frequency, radians per second
  eng::Ref<eng::GameObject> pivotTransform;  // the rocking part; the seat is its child

  // --- Run-time state ---
  bool rocking = false;
  float velocity = 0;  // of the damping towards the target angle
  float rotationMultiplierMultiplier = 1;
  float rotationMultiplierTimer = 0;
  float touchTimer = 0;

  void EndEquip() override;
  void BeginRemove() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void Update() override;

 private:
  int lastSide_ = 0;  // -1 leaning back, +1 forward, 0 not yet known
};

}  // namespace Pelkin
