/*
 * A tap marks the button as clicked, fires the signal and keeps the touch; Update polls that touch
 * and releases the button once it has finished.
 */
#include "src/care/item_speaker.h"

#include "src/core/audio/sound_controller.h"
#include "src/ui/tweens/ui_animated_button.h"

namespace Pelkin {

void ItemSpeaker::OnTouch(const PelkTouchPtr& t) {
  if (UIAnimatedButton* b = btn.Get()) b->clicked = true;
  onClick.Invoke();
  touch = t;
  SoundController::Play(Sounds::ButtonClick);
}

void ItemSpeaker::Update() {
  if (!touch || !touch->finished()) return;
  if (UIAnimatedButton* b = btn.Get()) b->clicked = false;
  touch.reset();
}

}  // namespace Pelkin
