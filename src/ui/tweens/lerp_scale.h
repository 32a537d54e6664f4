#pragma once
// Tweens its object's local scale (scene objects and user-interface elements alike):
//   Lerp          pulses lerpCount times (0: forever) from startScale to endScale and back
//                 (ping_pong_tween.h), after delayTime
//   Delay         waits delayTime, then pulses as RandomScale
//   RandomScale   pulses; after each pulse endScale = (startScale + scaleIncrease) x a factor
//                 drawn from [-0.2, 0.2]
//   CustomScale   after delayTime, damps the scale to endScale (smoothing time customSpeed, each
//                 frame starting from a velocity of customSpeed on every axis) and stops there
//   ScaleToCurve  grows from 0 along the chosen curve (curve time += frame time x animationSpeed,
//                 up to 1) and raises onComplete once when the curve time reaches 1
//   LoopToCurve   follows the curve from 0 to 1 over and over
// The curve modes add their share to the scale (curve_scale_step.h). Set-up runs each time the
// component is enabled (also when it is created): startScale = the current local scale, endScale =
// startScale + scaleIncrease; ScaleToCurve then shrinks the object to 0, CustomScale sets it to
// customStartScale. Disabling the component sets the scale back to 1.
#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/signal.h"
#include "src/ui/tweens/animation_curves.h"
#include "src/ui/tweens/lerp_state.h"

namespace Pelkin {

class AnimationCurvesHolder;

class LerpScale : public eng::Component {
 public:
  const char* TypeName() const override { return "LerpScale"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  LerpState lerpState = LerpState::Neutral;
  eng::Vec3 startScale{1, 1, 1};
  eng::Vec3 endScale{1, 1, 1};
  eng::Vec3 customStartScale{1, 1, 1};
  eng::Vec3 customEndScale{1, 1, 1};
  float scaleIncrease = 0.05f;
  int lerpCount = 1;
  float pulsateSpeed = 5;
  float lerpDuration = 1;
  float lerpTimer = -0.01f;
  int lerpCounter = 0;
  float delayTime = 0;
  float delayTimer = 0;
  float customSpeed = 0.1f;
  eng::Signal<> onComplete;
  eng::Ref<AnimationCurvesHolder> animationCurveHolder;  // empty: the authored curves
  AnimationCurves curve = AnimationCurves::Spring;
  eng::AnimationCurve selectedCurve;
  float animationSpeed = 2;
  float amplitude = 1;
  float animationTime = 0;
  float lastScale = 0;
  float scaleVelocity = 0;
  float scale = 0;
  bool isComplete = false;

  void StartLerp();
  // Shrinks the object to 0, waits `delay`, then pulses as RandomScale.
  void StartLerp(float delay);
  void StartRandomScaleLerp();
  void StartCustomlerp(eng::Vec3 start, eng::Vec3 end, float delay);
  void StartCustomLerp(LerpState state, float pulsateSpeed, int pulsateCount, float scaleIncrease, float delay);
  void EndLerp();

 private:
  void SetUp();
  void ResetCurve();
  // Counts the delay; true once it has passed.
  bool DelayPassed(float dt);
  // One ping-pong frame; `random` draws a new end after each pulse.
  void Pulse(float dt, bool random);
  // One curve frame; true in the frame the curve time reaches 1.
  bool CurveStep(float dt);
};

}  // namespace Pelkin
