/*
 * Enters a 2D collider into the physics world on enable, takes it out on disable, and passes field
 * changes on as a wake-up.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider2D::DescribeFields(FieldSink& out) const {
  out.Add("offset", Vec3(offset_));
  out.Add("isTrigger", isTrigger_);
}

void Collider2D::FieldsChanged() {
  // An unregistered collider needs no wake: Add builds its fixtures from the field values it finds
  // then.
  if (!host_) return;
  if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Wake(*this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Ensure().Add(*this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Remove(*this);
}

}  // namespace eng
