/*
 * Drives the local scale through one of several modes chosen by lerpState. Enabling the component
 * runs SetUp, which takes the current scale as the base and prepares the curve modes; Update then
 * dispatches on the mode each frame. The pulse modes share Pulse and its phase, the curve modes
 * share CurveStep and the running values ResetCurve clears, and the delay counter serves them all
 * except RandomScale.
 */
#include "src/ui/tweens/lerp_scale.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "src/ui/tweens/animation_curves_holder.h"
#include "src/ui/tweens/curve_scale_step.h"
#include "src/ui/tweens/ping_pong_tween.h"

namespace Pelkin {
namespace {
eng::Vec3 All(float v) { return {v, v, v}; }
// Summed frame times land a hair below 1; that counts as reaching it.
constexpr float kCurveEnd = 1 - 1e-5f;
}  // namespace

void LerpScale::DescribeFields(eng::FieldSink& out) const {
  out.Add("lerpState", static_cast<int>(lerpState));
  out.Add("lerpTimer", lerpTimer);
  out.Add("lerpCounter", lerpCounter);
  out.Add("endScale", endScale);
  out.Add("animationTime", animationTime);
  out.Add("isComplete", isComplete);
}

void LerpScale::OnEnable() { SetUp(); }

// As SetUp reads its base from the transform, a scale left in mid-tween would become the base at
// the next enable; going back to 1 prevents that.
void LerpScale::OnDisable() { transform().EditLocalScale() = eng::Vec3::One(); }

// The curve time and the values CurveScaleStep carries from frame to frame are cleared together,
// so a new run does not continue from the old run's share.
void LerpScale::ResetCurve() {
  animationTime = lastScale = scaleVelocity = scale = 0;
}

// The base is read before a mode overwrites the transform. With a scale of 1 and the default
// increase, endScale is 1.05, and it keeps that value even where startScale is replaced below.
void LerpScale::SetUp() {
  startScale = transform().localScale();
  endScale = startScale + All(scaleIncrease);
  switch (lerpState) {
    case LerpState::LoopToCurve:
      selectedCurve = AnimationCurvesHolder::Resolve(animationCurveHolder.Get(), curve);
      delayTimer = 0;
      ResetCurve();
      break;
    case LerpState::ScaleToCurve:
      selectedCurve = AnimationCurvesHolder::Resolve(animationCurveHolder.Get(), curve);
      startScale = {0, 0, 0};
      transform().SetLocalScale(startScale);
      delayTimer = 0;
      isComplete = false;
      ResetCurve();
      break;
    case LerpState::CustomScale:
      startScale = customStartScale;
      transform().SetLocalScale(startScale);
      break;
    default:
      break;
  }
}

// The delay counter is left alone, so Lerp still waits for whatever remains of delayTime before it
// pulses.
void LerpScale::StartLerp() {
  lerpState = LerpState::Lerp;
  lerpTimer = PingPongTween::kRestart;
}

void LerpScale::StartLerp(float delay) {
  transform().SetLocalScale({0, 0, 0});
  delayTime = delay;
  delayTimer = 0;
  lerpTimer = PingPongTween::kRestart;
  lerpState = LerpState::Delay;
}

void LerpScale::StartRandomScaleLerp() {
  lerpState = LerpState::RandomScale;
  lerpTimer = PingPongTween::kRestart;
}

void LerpScale::StartCustomlerp(eng::Vec3 start, eng::Vec3 end, float delay) {
  delayTime = delay;
  startScale = start;
  endScale = end;
  lerpState = LerpState::CustomScale;
}

void LerpScale::StartCustomLerp(LerpState state, float speed, int pulsateCount, float increase, float delay) {
  pulsateSpeed = speed;
  lerpState = state;
  lerpCount = pulsateCount;
  scaleIncrease = increase;
  // Built on the stored startScale, not on the scale the object has now: a startScale of 1 and an
  // increase of 0.2 give 1.2.
  endScale = startScale + All(increase);
  delayTime = delay;
  delayTimer = 0;
}

void LerpScale::EndLerp() {
  lerpCounter = 0;
  lerpState = LerpState::Neutral;
  lerpTimer = PingPongTween::kRestart;
}

// The counter keeps growing after the delay, so this stays true on later frames until something
// sets delayTimer back. A delay of 0 passes at once.
bool LerpScale::DelayPassed(float dt) {
  delayTimer += dt;
  return delayTimer >= delayTime;
}

void LerpScale::Pulse(float dt, bool random) {
  // The new end is drawn only when a pulse completes, so the first pulse uses the endScale already
  // set. With startScale 1 and increase 0.05, later ends lie between -0.21 and 0.21.
  if (PingPongTween::Advance(lerpTimer, lerpCounter, dt * pulsateSpeed, lerpDuration) && random)
    endScale = (startScale + All(scaleIncrease)) * eng::Random::Range(-0.2f, 0.2f);
  if (PingPongTween::Finished(lerpCounter, lerpCount)) {
    EndLerp();  // the scale stays where the last frame put it
    return;
  }
  transform().SetLocalScale(eng::Lerp(startScale, endScale, PingPongTween::Fraction(lerpTimer)));
}

bool LerpScale::CurveStep(float dt) {
  // At the default speed, frames of 0.02 s add 0.04 each, so the curve takes 25 frames, or 0.5 s.
  animationTime = eng::Clamp01(animationTime + dt * animationSpeed);
  // Set to exactly 1 so that the curve is evaluated at its end and the test in the return holds.
  if (animationTime >= kCurveEnd) animationTime = 1;
  CurveScaleStep::Apply(transform(), selectedCurve.Evaluate(animationTime), amplitude, lastScale, scale,
                        scaleVelocity, dt);
  return animationTime >= 1;
}

void LerpScale::Update() {
  float dt = eng::Time::deltaTime;
  switch (lerpState) {
    case LerpState::Neutral:
      break;
    case LerpState::Lerp:
      if (DelayPassed(dt)) Pulse(dt, false);
      break;
    case LerpState::Delay:
      if (DelayPassed(dt)) {
        // Switches without pulsing in this frame; RandomScale itself does not look at the delay.
        lerpState = LerpState::RandomScale;
        lerpTimer = PingPongTween::kRestart;
      }
      break;
    case LerpState::RandomScale:
      Pulse(dt, true);
      break;
    case LerpState::CustomScale: {
      if (!DelayPassed(dt)) break;
      eng::Vec3 velocity = All(customSpeed);
      // A reference into the transform: assigning to it changes the object's scale directly.
      eng::Vec3& s = transform().EditLocalScale();
      s = eng::SmoothDamp(s, endScale, velocity, customSpeed, eng::kInfinity, dt);
      // Damping closes in on the target by ever smaller steps, so an approximate match ends the
      // move.
      if (eng::ApproxEqual(s, endScale)) EndLerp();
      break;
    }
    case LerpState::ScaleToCurve:
      // The order of the tests matters. The curve does not advance until the delay has passed, and
      // isComplete comes last so that the curve value is still applied on frames after completion,
      // with the time held at 1.
      if (DelayPassed(dt) && CurveStep(dt) && !isComplete) {
        // Set before the signal: a handler that disables and re-enables this component runs SetUp,
        // which clears the flag for a new run, and setting it afterwards would undo that.
        isComplete = true;
        onComplete.Invoke();
      }
      break;
    case LerpState::LoopToCurve:
      // Only the curve time goes back. The values carried between frames stay, so the next round
      // continues from the share already applied.
      if (DelayPassed(dt) && CurveStep(dt)) animationTime = 0;
      break;
  }
}

}  // namespace Pelkin
