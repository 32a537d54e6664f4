#include "src/core/world/scale_by_z.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"

namespace Pelkin {

void ScaleByZ::DescribeFields(eng::FieldSink& out) const {
  out.Add("scaleMultiplier", scaleMultiplier);
  out.Add("incrementOffset", incrementOffset);
}

void ScaleByZ::Awake() { Apply(); }

void ScaleByZ::Start() {
  if (incrementOffset) {
    // Local z is along the parent's z axis: parents in the room are never rotated out of the plane.
    transform().EditLocalPosition().z += static_cast<float>(offs) * 0.0001f;
    ++offs;
  }
  if (!followDepth) {
    // Placed by now, and staying: scaled once, then out of the frame's work altogether.
    Apply();
    SetEnabled(false);
  }
}

void ScaleByZ::Update() {
  if (followDepth || scaleMultiplier != appliedMultiplier_) Apply();
}

void ScaleByZ::Apply() {
  appliedMultiplier_ = scaleMultiplier;
  const float s = scaleMultiplier * ScaleAtZ(transform().position().z);
  transform().SetLocalScale({s, s, s});
}

}  // namespace Pelkin
