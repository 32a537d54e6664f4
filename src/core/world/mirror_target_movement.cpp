/*
 * Adds the target's world-space step, times weight, to its own local position: at weight 0.5, a
 * target moving 2 units shifts it by 1.
 */
#include "src/core/world/mirror_target_movement.h"

namespace Pelkin {

void MirrorTargetMovement::SetTarget(eng::GameObject* t) {
  target = t;
  if (t) m_lastTargetPosition = t->transform().position();
}

// Takes a fresh baseline, so movement before Start is not counted.
void MirrorTargetMovement::Start() { SetTarget(target.Get()); }

void MirrorTargetMovement::LateUpdate() {
  eng::GameObject* t = target.Get();
  if (!t) return;
  const eng::Vec3 now = t->transform().position();
  const eng::Vec3 d = now - m_lastTargetPosition;
  if (d == eng::Vec3{}) return;
  transform().EditLocalPosition() += d * weight;
  m_lastTargetPosition = now;
}

}  // namespace Pelkin
