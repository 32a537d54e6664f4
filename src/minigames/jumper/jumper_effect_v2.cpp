/*
 * Keeps loose objects on the controller's list of things to move in a world shift while they are
 * enabled, and spins coins by swinging their x scale through a sine.
 */
#include "src/minigames/jumper/jumper_effect_v2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/minigames/jumper/jumper_controller_v2.h"

namespace Pelkin {

void JumperEffectV2::OnEnable() {
  if (JumperControllerV2* game = JumperControllerV2::instance) game->transformsToReposition.push_back(eng::Ref<eng::GameObject>(&gameObject()));
}

void JumperEffectV2::OnDisable() {
  JumperControllerV2* game = JumperControllerV2::instance;
  if (!game) return;
  auto& list = game->transformsToReposition;
  // Entries whose object is already gone are swept out in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &gameObject() || !r; }),
             list.end());
}

void JumperCoinV2::Update() {
  gameObject().transform().EditLocalScale().x = std::sin(4.0f * static_cast<float>(eng::Time::time));
}

}  // namespace Pelkin
