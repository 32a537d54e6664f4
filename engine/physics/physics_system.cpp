/*
 * Drives both physics worlds from the engine's fixed and frame steps and decides when empty worlds
 * may be freed. FixedStep simulates first and delivers contacts afterwards, inside a DeliveryScope
 * that holds off the release.
 */
#include "engine/physics/physics_system.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_3d.h"

namespace eng {
namespace {
// Counts open scopes, which nest: a hook that disables a 2D collider opens another in Remove, so
// the depth goes 1, 2, 1 and nothing is freed until it reaches 0.
int g_deliveryDepth = 0;

void ReleaseEmptyWorlds() {
  PhysicsWorld3D::ReleaseIfEmpty();
  PhysicsWorld2D::ReleaseIfEmpty();
}
}  // namespace

void PhysicsSystem::EnsureInstalled() {
  Engine::SetPhysicsStep(&PhysicsSystem::FixedStep);
  Engine::SetPhysicsFrameStep(&PhysicsSystem::FrameStep);
}

void PhysicsSystem::FixedStep(float dt) {
  // The scope below keeps these pointers good even if a hook empties a world. A world first made
  // by a hook waits for the next step.
  PhysicsWorld3D* w3 = PhysicsWorld3D::Instance();
  PhysicsWorld2D* w2 = PhysicsWorld2D::Instance();
  if (w3) w3->Step(dt);
  if (w2) w2->Step(dt);
  {
    // Both worlds have finished their step before any hook runs.
    DeliveryScope scope;
    if (w3) w3->Deliver();
    if (w2) w2->Deliver();
  }
}

void PhysicsSystem::FrameStep(float alpha) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Interpolate(alpha);
  if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Interpolate(alpha);
}

PhysicsSystem::DeliveryScope::DeliveryScope() { ++g_deliveryDepth; }

PhysicsSystem::DeliveryScope::~DeliveryScope() {
  // The count drops first because ReleaseIfEmpty asks Delivering and would otherwise keep the
  // world.
  if (--g_deliveryDepth == 0) ReleaseEmptyWorlds();
}

bool PhysicsSystem::Delivering() { return g_deliveryDepth > 0; }

bool PhysicsSystem::RefuseWhileStepping(bool stepping, const char* what) {
  if (!stepping) return false;
  Log::Error(std::string("Physics: ") + what +
             " while the world was stepping; change physics from FixedUpdate, "
             "Update or a contact hook instead");
  // A negated literal is false, so this fires whenever asserts are on; with NDEBUG the caller just
  // gets true.
  assert(!"physics world changed during its step");
  return true;
}

}  // namespace eng
