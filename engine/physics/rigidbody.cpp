/*
 * Passes a 3D body's state and commands to the shared physics world while the body is registered
 * there, which a non-null host_ marks. Outside the world, velocities come from the copies kept
 * here, the pose comes from the transform, and forces and wake-ups do nothing.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_3d.h"

namespace eng {

void Rigidbody::DescribeFields(FieldSink& out) const {
  out.Add("mass", mass);
  out.Add("isKinematic", isKinematic);
  out.Add("useGravity", useGravity);
  out.Add("velocity", velocity());
}

void Rigidbody::OnEnable() { PhysicsWorld3D::Ensure().Add(*this); }

// Uses Instance rather than Ensure, so disabling a body does not create a world.
void Rigidbody::OnDisable() {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(*this);
}

// A set host_ implies a living world, so Instance is dereferenced unchecked here and in the
// methods below.
Vec3 Rigidbody::velocity() const { return host_ ? PhysicsWorld3D::Instance()->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
  // Stored even without a host, so velocity() can return it before the body is enabled.
  velocity_ = v;
  if (host_) PhysicsWorld3D::Instance()->SetVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
  return host_ ? PhysicsWorld3D::Instance()->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (host_) PhysicsWorld3D::Instance()->SetAngularVelocity(*this, w);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (host_) PhysicsWorld3D::Instance()->AddForce(*this, force, static_cast<int>(mode));
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (host_) PhysicsWorld3D::Instance()->AddTorque(*this, torque, static_cast<int>(mode));
}

Vec3 Rigidbody::position() const {
  return host_ ? PhysicsWorld3D::Instance()->Position(*this) : transform().position();
}

Quat Rigidbody::rotation() const {
  return host_ ? PhysicsWorld3D::Instance()->Rotation(*this) : transform().rotation();
}

bool Rigidbody::IsSleeping() const { return host_ && PhysicsWorld3D::Instance()->IsSleeping(*this); }

void Rigidbody::WakeUp() {
  if (host_) PhysicsWorld3D::Instance()->WakeUp(*this);
}

}  // namespace eng
