/*
 * Moves an object back and forth between startPos and a random end point. Awake settles which
 * object is moved; Update then counts the delay or advances the phase, and Place writes the
 * blended position. The end point is drawn when a random run starts and again as each trip
 * completes.
 */
#include "src/ui/tweens/lerp_position.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/tweens/ping_pong_tween.h"

namespace Pelkin {

void LerpPosition::DescribeFields(eng::FieldSink& out) const {
  out.Add("lerpState", static_cast<int>(lerpState));
  out.Add("lerpCounter", lerpCounter);
  out.Add("endPos", endPos);
}

void LerpPosition::Awake() {
  // An object assigned beforehand stays the target.
  if (!obj) obj = &gameObject();
}

void LerpPosition::StartWithDelay(float delay, LerpPositionState next) {
  delayTime = delay;
  delayTimer = 0;
  lerpState = LerpPositionState::Delay;
  nextLerpState = next;
}

// The range is centred on 0: bounds of 200 x 100 give x from -100 to 100 and y from -50 to 50.
// Without bounds the end point is the origin.
void LerpPosition::PickEnd() {
  eng::Vec2 size = bounds ? bounds->Size() : eng::Vec2{0, 0};
  float x = eng::Random::Range(-size.x * 0.5f, size.x * 0.5f);
  float y = eng::Random::Range(-size.y * 0.5f, size.y * 0.5f);
  endPos = {x, y, 0};
}

void LerpPosition::StartRandomLerp() {
  PickEnd();
  lerpState = LerpPositionState::Random;
}

void LerpPosition::StartDelayedLerp() {
  if (nextLerpState == LerpPositionState::Random) StartRandomLerp();
}

void LerpPosition::Place(eng::Vec3 p) {
  eng::GameObject* o = obj.Get();
  if (!o) return;
  if (eng::RectTransform* rt = eng::RectTransform::Of(*o)) rt->anchoredPosition = p.xy();
  else
    o->transform().SetLocalPosition(p);
}

void LerpPosition::Update() {
  float dt = eng::Time::deltaTime;
  if (lerpState == LerpPositionState::Delay) {
    delayTimer += dt;
    // With any next state but Random the component stays in Delay and nothing moves, which is also
    // what the default field values do.
    if (delayTimer >= delayTime && nextLerpState == LerpPositionState::Random) StartRandomLerp();
    return;
  }
  // StartRandomLerp leaves lerpCounter as it is, so once the count is used up this test keeps the
  // object still.
  if (lerpState != LerpPositionState::Random || PingPongTween::Finished(lerpCounter, lerpCount)) return;
  if (PingPongTween::Advance(lerpTimer, lerpCounter, dt * lerpSpeed, lerpDuration)) {
    // Drawn just as the phase restarts, when the object is near startPos, so changing the end
    // point does not make it jump in mid-trip.
    PickEnd();
    if (PingPongTween::Finished(lerpCounter, lerpCount)) return;  // stopped for good
  }
  Place(eng::Lerp(startPos, endPos, PingPongTween::Fraction(lerpTimer)));
}

}  // namespace Pelkin
