/*
 * Runs the countdown once per frame; a `timer` set to 0 or less destroys the object in its first
 * update.
 */
#include "src/ui/tweens/destroy_self.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Pelkin {

void DestroySelf::Update() {
  timer -= eng::Time::deltaTime;
  if (timer <= 0) eng::GameObject::Destroy(&gameObject());
}

}  // namespace Pelkin
