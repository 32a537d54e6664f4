/*
 * Times an object's wiggle and plays it. An enabled hint registers with the HintManager in Start,
 * sits out its first wait, then counts an interval and asks the manager for leave; Play merely
 * starts the timer that Update animates from.
 */
#include "src/machine/hint.h"

#include <cmath>
#include <numbers>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "src/machine/hint_manager.h"

namespace Pelkin {

void Hint::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("type", static_cast<int>(type));
  out.Add("repeatIntervalTimer", repeatIntervalTimer);
  out.Add("played", played);
}

void Hint::ResetInterval() {
  repeatIntervalTimer = 0;
  // The random offset keeps hints from falling into step: an interval of 10 with an offset of -2
  // gives 8 seconds.
  finalRepeatInterval = repeatInterval + static_cast<float>(eng::Random::RangeInt(-2, 1));
}

void Hint::Start() {
  finalRepeatInterval = repeatInterval + static_cast<float>(eng::Random::RangeInt(-2, 1));
  if (state == HintState::Enable)
    if (HintManager* m = HintManager::instance) m->ManageHint(*this);
}

void Hint::OnDestroy() {
  if (HintManager* m = HintManager::instance) m->Forget(*this);
}

void Hint::Play() {
  animTimer_ = 0;
  ++played;
}

void Hint::Update() {
  const float dt = eng::Time::deltaTime;
  if (animTimer_ >= 0) {
    // A wiggle that dies away: two and a half swings over animationTime.
    animTimer_ += dt;
    const float t = std::min(animTimer_ / animationTime, 1.0f);
    // Halfway, at t = 0.5, this is 9 * 0.5 * sin(2.5 pi) = 4.5 degrees; at t = 1 the fading factor
    // is 0, so the object ends upright.
    const float angle = animationAngle * (1 - t) * std::sin(t * 5 * std::numbers::pi_v<float>);
    transform().SetLocalRotation(eng::Quat::Euler(0, 0, angle));
    if (t >= 1) animTimer_ = -1;
  }
  if (state != HintState::Enable || type == HintType::HintOther) return;
  if (waitTimer < waitTime) {
    waitTimer += dt;
    return;
  }
  repeatIntervalTimer += dt;
  if (repeatIntervalTimer < finalRepeatInterval) return;
  HintManager* m = HintManager::instance;
  // A yes from CanShowHint also takes the manager's single slot, so Play has to follow it.
  if (m && m->CanShowHint(*this)) {
    Play();
    if (type == HintType::HintTapEgg)
      m->ResetEggHintTimers();
    else
      m->ResetGiftHintTimers();
  }
  // Runs after a refusal too, so a refused hint waits a whole new interval instead of asking every
  // frame.
  ResetInterval();
}

}  // namespace Pelkin
