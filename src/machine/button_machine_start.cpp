/*
 * Updates the base button, then answers a click with the sound, even when no machine is set.
 */
#include "src/machine/button_machine_start.h"

#include "src/core/audio/sound_controller.h"
#include "src/machine/machine.h"

namespace Pelkin {

void ButtonMachineStart::Update() {
  Button::Update();
  if (!clicked()) return;
  SoundController::Play(Sounds::ButtonClick);
  if (Machine* m = machine.Get()) m->BeginMatching();
}

}  // namespace Pelkin
