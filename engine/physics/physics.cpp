/*
 * Forwards the static 3D physics calls to the current world. Without one, queries return an empty
 * result and create nothing, since no collider is registered. The gravity calls use static
 * functions of the world class and so need no instance.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_3d.h"

namespace eng {

Vec3 Physics::gravity() { return PhysicsWorld3D::Gravity(); }
void Physics::SetGravity(Vec3 g) { PhysicsWorld3D::SetGravity(g); }

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                           QueryTriggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Instance();
  return w ? w->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask layerMask, QueryTriggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Instance();
  return w ? w->OverlapSphere(center, radius, layerMask, triggers, false) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask layerMask, QueryTriggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Instance();
  return w && !w->OverlapSphere(center, radius, layerMask, triggers, true).empty();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld3D::Ensure().IgnoreCollision(a, b, ignore);
  // Ensure may have made a world just for this call; if nothing is in it, it is let go again.
  PhysicsWorld3D::ReleaseIfEmpty();
}

// Ignores are kept by the world, so without one the answer is false.
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld3D* w = PhysicsWorld3D::Instance();
  return w && w->GetIgnoreCollision(a, b);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Sync();
}

}  // namespace eng
