#pragma once
// Shrinks an object with depth so the room reads as going back: scale = scaleMultiplier ×
// (1 − z / 20), 1 at z = 0, 0.75 at z = 5, 1.25 at z = −5, z being the object's world depth.
// Recomputed when created and every frame; an object that never moves (followDepth false) is
// scaled when it starts and the component then disables itself (enabled again, it re-applies only
// when its multiplier changed).
#include "engine/core/component.h"

namespace Pelkin {

class ScaleByZ : public eng::Component {
 public:
  const char* TypeName() const override { return "ScaleByZ"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float scaleMultiplier = 1;
  // False for objects that stay where they were placed (trash): no per-frame depth lookup.
  bool followDepth = true;
  // Nudges the object back by offs × 0.0001 along its parent's z when the scene starts, so such
  // objects never share a depth exactly.
  bool incrementOffset = false;
  // Counter of those nudges; reset when the room scene starts.
  static inline int offs = 0;

  static float ScaleAtZ(float z) { return z / -5.0f * 0.25f + 1.0f; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply();
  float appliedMultiplier_ = 0;
};

}  // namespace Pelkin
