#pragma once
// A soft shadow on the floor under an object: follows the target's x and z, sits on the floor
// (World::GetYFromZ) lifted by `offset`, just behind the target, and is shown exactly while the
// target is active. It shrinks as the target rises above the floor (held, thrown, jumping) and
// with depth like everything else in the room.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace Pelkin {

class Shadow : public eng::Component {
 public:
  const char* TypeName() const override { return "Shadow"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float offset = 0.01f;                 // world units above the floor
  eng::Ref<eng::GameObject> target;     // followed; the parent when not set
  eng::Ref<eng::SpriteRenderer> sprite;  // this object's own
  bool spriteExists = false;

  // Height above the floor at which the shadow has shrunk to minScale, and that smallest factor.
  float shrinkHeight = 4;
  float minScale = 0.4f;
  bool scaleByDepth = true;  // also shrink with depth (ScaleByZ's rule)

  // The scale for a target `height` units above the floor at depth z (baseScale = 1).
  float ScaleFor(float height, float z) const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  eng::Vec3 baseScale_{1, 1, 1};  // the template's scale, taken when created
};

}  // namespace Pelkin
