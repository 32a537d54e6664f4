/*
 * Runs the colour pulse as a small state machine. The start methods choose the mode, and Update
 * either counts the delay or advances the phase, blends the two colours by it and passes the
 * result to ApplyColor. EndLerp is the way back to idle and clears the pulse count, so the next
 * StartLerp gets its full number of pulses.
 */
#include "src/ui/tweens/lerp_color.h"

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "src/ui/tweens/ping_pong_tween.h"

namespace Pelkin {

void LerpColor::DescribeFields(eng::FieldSink& out) const {
  out.Add("lerpState", static_cast<int>(lerpState));
  out.Add("lerpCounter", lerpCounter);
  out.Add("lerpedColor", eng::Vec3{lerpedColor.r, lerpedColor.g, lerpedColor.b});
}

void LerpColor::Start() {
  if (lerpState == LerpState::Lerp) StartLerp();
}

void LerpColor::StartLerp() {
  lerpState = LerpState::Lerp;
  lerpTimer = PingPongTween::kRestart;
}

void LerpColor::StartLerp(float delay) {
  delayTime = delay;
  delayTimer = 0;
  lerpTimer = PingPongTween::kRestart;
  lerpState = LerpState::Delay;
}

void LerpColor::StartCustomLerp(LerpState state, float speed, int count) {
  lerpState = state;
  lerpSpeed = speed;
  lerpCount = count;
}

void LerpColor::EndLerp() {
  ApplyColor(startColor);
  lerpState = LerpState::Neutral;
  lerpTimer = PingPongTween::kRestart;
  lerpCounter = 0;
}

void LerpColor::ApplyColor(eng::Color color) {
  lerpedColor = color;
  if (eng::Image* i = image.Get()) i->color = color;
  if (eng::SpriteRenderer* s = sprite.Get()) s->color = color;
}

void LerpColor::Update() {
  float dt = eng::Time::deltaTime;
  if (lerpState == LerpState::Delay) {
    delayTimer += dt;
    if (delayTimer >= delayTime) lerpState = LerpState::Lerp;
    // The frame that ends the delay only switches the mode; the phase takes its first step in the
    // next update.
    return;
  }
  if (lerpState != LerpState::Lerp) return;
  // With the defaults and frames of 0.02 s the phase grows by 0.1 a frame: from -0.01 it is 1.99
  // after 20 frames and passes 2 on the 21st, which counts the pulse.
  PingPongTween::Advance(lerpTimer, lerpCounter, dt * lerpSpeed, lerpDuration);
  // Tested before the blend, so the colour EndLerp applies is the last one written.
  if (PingPongTween::Finished(lerpCounter, lerpCount)) {
    EndLerp();
    return;
  }
  ApplyColor(eng::Lerp(startColor, endColor, PingPongTween::Fraction(lerpTimer)));
}

}  // namespace Pelkin
