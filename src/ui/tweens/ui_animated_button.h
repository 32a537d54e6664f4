#pragma once
// The squash of a pressed button: while `clicked` the curve time runs up (frame time x
// animationSpeed, up to 1) and the button's scale gains curve(time) x amplitude; released, the time
// runs back down and the gain follows 1 - curve(1 - time), so press and release both spring. The
// gain is added on top of whatever else scales the button (curve_scale_step.h) and is worked out at
// the end of each frame. `clicked` is set by a UIAnimatedButtonEventTrigger on a child.
#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "src/ui/tweens/animation_curves.h"

namespace Pelkin {

class AnimationCurvesHolder;

class UIAnimatedButton : public eng::Component {
 public:
  const char* TypeName() const override { return "UIAnimatedButton"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Awake() override;
  void LateUpdate() override;

  bool clicked = false;
  eng::Ref<AnimationCurvesHolder> curvesHolder;  // empty: the authored curves
  AnimationCurves curve = AnimationCurves::Spring;
  eng::AnimationCurve selectedCurve;
  float animationSpeed = 2;
  float amplitude = 1;
  float animationTime = 0;
  float lastScale = 0;
  float scaleVelocity = 0;
  float scale = 0;
};

}  // namespace Pelkin
