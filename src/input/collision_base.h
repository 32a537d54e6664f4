#pragma once
// A 2D contact sensor: remembers the collider that last entered its object's trigger, left it, or
// stays in contact with it (as `detectionType` says), optionally only among `colliders`. Toys read
// `activeCollider`, act on its name ("left", "right") and clear it with SetCollider(nullptr).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/input/detection_type.h"

namespace eng {
class Collider2D;
struct Collision2D;
}  // namespace eng

namespace Pelkin {

class CollisionBase : public eng::Component {
 public:
  const char* TypeName() const override { return "CollisionBase"; }
  void DescribeFields(eng::FieldSink& out) const override;

  bool checkOnlySelected = false;  // take only colliders listed in `colliders`
  std::vector<eng::Ref<eng::Collider2D>> colliders;
  DetectionType detectionType = DetectionType::Entry;
  eng::Ref<eng::Collider2D> activeCollider;  // the collider last detected, or none

  void SetCollider(eng::Collider2D* collider) { activeCollider = collider; }
  // Takes `collider` as the active one unless checkOnlySelected leaves it out.
  void TrySetActiveCollider(eng::Collider2D& collider);

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  // Stay reports a lasting contact of either kind: a trigger overlap or a touching collision.
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnCollisionStay2D(const eng::Collision2D& c) override;
};

}  // namespace Pelkin
