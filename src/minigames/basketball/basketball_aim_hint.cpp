/*
 * Plays a looping hand demonstration over the loaded cannon until the first shot, then stores that
 * it is done. Start reads the stored flag. From then on Update decides anew each frame whether the
 * cannon is waiting for a finger: if so it advances one timer, which sets the hand's place, size
 * and opacity, and turns the barrel through the cannon's AimAt; if not it hides the hand.
 */
#include "src/minigames/basketball/basketball_aim_hint.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/store/saved_data.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/minigames/basketball/basketball_game_controller.h"

namespace Pelkin {

void BasketballAimHint::DescribeFields(eng::FieldSink& out) const {
  out.Add("showing", Showing());
  out.Add("done", done_);
  out.Add("timer", timer);
}

bool BasketballAimHint::Showing() const {
  const eng::SpriteRenderer* h = hand.Get();
  return h && h->gameObject().activeSelf();
}

void BasketballAimHint::Start() {
  done_ = SavedData::GetInt(kShownKey, 0) == 1;
  Hide();
}

// Also rewinds the timer, so the next showing begins with the press and not halfway along the
// drag.
void BasketballAimHint::Hide() {
  timer = 0;
  if (eng::SpriteRenderer* h = hand.Get()) h->gameObject().SetActive(false);
}

void BasketballAimHint::Update() {
  if (done_) return;
  BasketballCannon* c = cannon.Get();
  eng::SpriteRenderer* h = hand.Get();
  if (!c || !h) return;
  // Polled, so a shot counts even if the hand was not on show. done_ ends later updates early, so
  // the flag is written once.
  if (c->shotsFired > 0) {
    done_ = true;
    SavedData::SetInt(kShownKey, 1);
    Hide();
    return;
  }
  const BasketballGameController* game = BasketballGameController::instance;
  const bool waiting = c->state == ToyState::Equipped && !c->dragging && c->controlType == ControllType::UserRotateCannon &&
                       game && game->state == BasketballGameState::Gameplay;
  if (!waiting) {
    Hide();
    return;
  }
  h->gameObject().SetActive(true);
  // Wraps after 2.4 s: 2.39 plus a frame of 0.02 gives 0.01.
  timer = std::fmod(timer + eng::Time::deltaTime, kPress + kDrag + kHold + kFade + kPause);
  // Pressed (a little smaller) from the press until it lets go; eased along the drag.
  float along = 0, alpha = 1;
  if (timer < kPress) {
    alpha = timer / kPress;
  } else if (timer < kPress + kDrag) {
    const float t = (timer - kPress) / kDrag;
    // Slow at both ends: at 0.575 s t is 0.25 and the hand has gone about 0.16 of the way.
    along = t * t * (3 - 2 * t);
  } else if (timer < kPress + kDrag + kHold) {
    along = 1;
  } else {
    along = 1;
    // Falls to 0 by 2.0 s; the clamp keeps the hand invisible for the pause that follows.
    alpha = std::fmax(0.0f, 1 - (timer - kPress - kDrag - kHold) / kFade);
  }
  const bool pressed = timer >= kPress * 0.6f && timer < kPress + kDrag + kHold;
  const eng::Vec3 tip = eng::Lerp(dragFrom, dragTo, along);
  h->gameObject().transform().SetPosition(tip);
  if (pressed) c->AimAt(tip);  // the barrel follows the shown drag, as it will follow the child's
  h->gameObject().transform().SetLocalScale(eng::Vec3{1, 1, 1} * (pressed ? 0.9f : 1.0f));
  h->color.a = alpha;
}

}  // namespace Pelkin
