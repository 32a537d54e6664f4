#include "src/ui/back_key_click.h"

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"

namespace Pelkin {

void BackKeyClick::Update() {
  if (!eng::Input::KeyPressed(eng::Key::Back)) return;
  if (auto* button = gameObject().GetComponent<eng::Button>()) button->Click();
}

}  // namespace Pelkin
