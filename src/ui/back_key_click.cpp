#include "src/ui/back_key_click.h"

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "src/ui/popups/back_key_close.h"

namespace Pelkin {

void BackKeyClick::Update() {
  if (!eng::Input::KeyPressed(eng::Key::Back)) return;
  // An open popup or panel (the coins offer, the parental gate) is closed first, as in the room.
  if (BackKeyClose::CloseTopmost()) return;
  if (auto* button = gameObject().GetComponent<eng::Button>()) button->Click();
}

}  // namespace Pelkin
