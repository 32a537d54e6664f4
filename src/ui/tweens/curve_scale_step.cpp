/*
 * Swaps one tween's share of an object's scale for a new one, leaving the rest alone.
 */
#include "src/ui/tweens/curve_scale_step.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/transform.h"

namespace Pelkin {

void CurveScaleStep::Apply(eng::Transform& transform, float value, float amplitude, float& lastScale, float& scale,
                           float& scaleVelocity, float deltaTime) {
  eng::Vec3& s = transform.EditLocalScale();
  // With scale 1.2 and lastScale 0.2 this leaves 1; a new share of 0.3 then makes 1.3.
  s -= eng::Vec3{lastScale, lastScale, lastScale};
  scale = eng::SmoothDamp(scale, value * amplitude, scaleVelocity, kSmoothTime, eng::kInfinity, deltaTime);
  s += eng::Vec3{scale, scale, scale};
  lastScale = scale;
}

}  // namespace Pelkin
