/*
 * Turns the `clicked` flag into a spring-like change of scale. Awake picks the curve; LateUpdate
 * moves the curve time up or down and hands the value to CurveScaleStep, which works on the
 * running values kept in this component.
 */
#include "src/ui/tweens/ui_animated_button.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "src/ui/tweens/animation_curves_holder.h"
#include "src/ui/tweens/curve_scale_step.h"

namespace Pelkin {

void UIAnimatedButton::DescribeFields(eng::FieldSink& out) const {
  out.Add("clicked", clicked);
  out.Add("animationTime", animationTime);
  out.Add("scale", scale);
}

void UIAnimatedButton::Awake() { selectedCurve = AnimationCurvesHolder::Resolve(curvesHolder.Get(), curve); }

void UIAnimatedButton::LateUpdate() {
  float dt = eng::Time::deltaTime;
  // At the default speed a full press takes 0.5 s. A release halfway runs back from the time
  // reached, not from 1.
  animationTime = eng::Clamp01(animationTime + dt * animationSpeed * (clicked ? 1.0f : -1.0f));
  // For a curve from 0 to 1 the two forms agree at both ends, so a release at time 1 starts from 1
  // - curve(0) = 1 without a jump.
  float value = clicked ? selectedCurve.Evaluate(animationTime) : 1 - selectedCurve.Evaluate(1 - animationTime);
  CurveScaleStep::Apply(transform(), value, amplitude, lastScale, scale, scaleVelocity, dt);
}

}  // namespace Pelkin
