/*
 * Each contact callback compares its own kind with detectionType and, on a match, passes the
 * collider to TrySetActiveCollider, which applies the optional list. The result stays in
 * activeCollider until another match or SetCollider replaces it, so a reader can pick it up later.
 */
#include "src/input/collision_base.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

namespace Pelkin {

void CollisionBase::DescribeFields(eng::FieldSink& out) const {
  out.Add("detectionType", static_cast<int64_t>(detectionType));
  out.Add("checkOnlySelected", checkOnlySelected);
  if (const eng::Collider2D* c = activeCollider.Get()) out.Add("activeCollider", c->gameObject().name);
}

void CollisionBase::TrySetActiveCollider(eng::Collider2D& collider) {
  if (checkOnlySelected) {
    bool listed = false;
    // Colliders are compared by identity. With checkOnlySelected set, an empty list accepts
    // nothing, and a refused collider leaves the earlier activeCollider in place.
    for (const auto& c : colliders) listed = listed || c.Get() == &collider;
    if (!listed) return;
  }
  activeCollider = &collider;
}

void CollisionBase::OnTriggerEnter2D(eng::Collider2D& other) {
  if (detectionType == DetectionType::Entry) TrySetActiveCollider(other);
}

void CollisionBase::OnTriggerExit2D(eng::Collider2D& other) {
  if (detectionType == DetectionType::Exit) TrySetActiveCollider(other);
}

void CollisionBase::OnTriggerStay2D(eng::Collider2D& other) {
  if (detectionType == DetectionType::Stay) TrySetActiveCollider(other);
}

void CollisionBase::OnCollisionStay2D(const eng::Collision2D& c) {
  if (detectionType == DetectionType::Stay) TrySetActiveCollider(c.collider);
}

}  // namespace Pelkin
