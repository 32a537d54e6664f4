/*
 * Updates the base button before reading its click, then refills the popup ahead of showing it;
 * the click sounds even without a world or popup.
 */
#include "src/machine/button_machine_scheme.h"

#include "engine/core/game_object.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/machine/popup_matching_scheme.h"

namespace Pelkin {

void ButtonMachineScheme::Update() {
  Button::Update();
  if (!clicked()) return;
  if (World* w = World::instance)
    if (PopupMatchingScheme* scheme = w->machineSchemePopup.Get()) {
      scheme->Init();
      scheme->Show();
    }
  SoundController::Play(Sounds::ButtonClick);
}

}  // namespace Pelkin
