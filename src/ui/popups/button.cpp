/*
 * Remembers a finger in OnTouch, judges it in Update once it has finished, and holds the click
 * until clicked() consumes it.
 */
#include "src/ui/popups/button.h"

#include "engine/core/field_sink.h"
#include "src/input/pelk_touch.h"

namespace Pelkin {

void Button::DescribeFields(eng::FieldSink& out) const { out.Add("state", static_cast<int>(state)); }

void Button::OnTouch(const PelkTouchPtr& t) {
  touch = t;
  clickPos = {t->screenPos.x, t->screenPos.y};
}

bool Button::clicked() {
  if (state != ButtonState::Clicked) return false;
  state = ButtonState::Neutral;
  touch.reset();
  return true;
}

void Button::SetClicked() {
  state = ButtonState::Clicked;
  touch.reset();
}

void Button::Update() {
  if (!touch || !touch->finished()) return;
  const eng::Vec2 end = touch->touch.position;
  const bool canceled = touch->touch.phase == eng::TouchPhase::Canceled;
  // The limit itself is outside: moving from (100, 100) to (130, 140) is exactly 50 and does not
  // click.
  if (!canceled && (end - clickPos).Length() < kClickDistance) {
    SetClicked();
  } else {
    touch.reset();  // dragged away or cancelled: no click, and nothing stays held
  }
}

}  // namespace Pelkin
