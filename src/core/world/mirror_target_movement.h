#pragma once
// Parallax: follows a target's movement by a fraction (`weight`) of it, at the end of each frame
// after all other per-frame work.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace Pelkin {

class MirrorTargetMovement : public eng::Component {
 public:
  const char* TypeName() const override { return "MirrorTargetMovement"; }

  float weight = 1;
  eng::Ref<eng::GameObject> target;
  eng::Vec3 m_lastTargetPosition;

  // Remembers where the target stands now; movements count from here.
  void SetTarget(eng::GameObject* t);
  void Start() override;
  void LateUpdate() override;
};

}  // namespace Pelkin
