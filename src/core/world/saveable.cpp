/*
 * Adds up frame time and writes once it reaches 1, restarting from zero, so any overshoot is
 * dropped.
 */
#include "src/core/world/saveable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/world/world.h"

namespace Pelkin {

void Saveable::Update() {
  timer += eng::Time::deltaTime;
  if (timer < 1) return;
  timer = 0;
  World::SavePosition(key, transform().position());
}

}  // namespace Pelkin
