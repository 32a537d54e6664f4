/*
 * Registers a 3D collider with the physics world on enable and withdraws it on disable.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled Rigidbody counts as none, so callers then treat the collider as static.
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::DescribeFields(FieldSink& out) const {
  out.Add("center", center);
  out.Add("isTrigger", isTrigger);
}

void Collider::OnEnable() { PhysicsWorld3D::Ensure().Add(*this); }

void Collider::OnDisable() {
  // Leaving asks for the existing world only, so disabling creates none.
  if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(*this);
}

}  // namespace eng
