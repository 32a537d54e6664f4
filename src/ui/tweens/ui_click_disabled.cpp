/*
 * Looks at the effective canvas group at the moment of the click, so locking or unlocking a
 * control needs no call here.
 */
#include "src/ui/tweens/ui_click_disabled.h"

#include "engine/ui/canvas_group.h"
#include "src/core/audio/sound_controller.h"

namespace Pelkin {

void UIClickDisabled::OnPointerClick(const eng::PointerEvent&) {
  if (!eng::CanvasGroup::Effective(gameObject()).interactable) SoundController::Play(Sounds::NotEnough);
}

}  // namespace Pelkin
