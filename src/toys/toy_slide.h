#pragma once
// The slide: the rider climbs to the top (the jump in) and goes down the chute under 2D physics,
// sliding upright or tumbling head over heels (even odds), and gets off where it lands on the
// ground at the foot of the slide, with no jump. A swipe ends the ride where the rider is.
#include "src/toys/toy_base.h"

namespace Pelkin {

class ToySlide : public ToyBase {
 public:
  const char* TypeName() const override { return "ToySlide"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kMaxRideSeconds = 8;
  static constexpr float kStartSpeed = 1;
  // A rider that stops on the chute (something in its way) gets off after this long still.
  static constexpr float kStallSpeed = 0.05f, kStallSeconds = 0.5f;  // units/s along the chute's top as the ride starts  // a rider that never reaches the ground gets off anyway

  float rotSmoothTime = 0.25f;  // seconds: a slider is set upright on the lower part this fast
  float slideStart = 1.9f;      // height above the slide's foot below which a slider is kept upright

  bool slide = false;   // slides rather than tumbles
  float rotVel = 0;
  bool remove = false;  // the ride ends at the next frame
  float stalled = 0;    // seconds the rider has hardly moved

  void EndEquip() override;
  void EquipedUpdate() override;
  void BeginRemove() override;
  void EndRemove() override;
};

}  // namespace Pelkin
