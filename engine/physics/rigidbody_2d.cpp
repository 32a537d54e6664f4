/*
 * Connects a 2D body component to the shared 2D world, with host_ telling whether the body is
 * registered there. Registered bodies read and write the world's state directly; others answer
 * from stored velocities and the transform, and ignore forces.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_2d.h"

namespace eng {

void Rigidbody2D::DescribeFields(FieldSink& out) const {
  // Indexed by the enum's value, so the order must follow RigidbodyType2D: Dynamic 0, Kinematic 1,
  // Static 2.
  const char* types[] = {"Dynamic", "Kinematic", "Static"};
  out.Add("bodyType", types[static_cast<int>(bodyType)]);
  out.Add("mass", mass);
  out.Add("velocity", Vec3(velocity()));
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Ensure().Add(*this); }

void Rigidbody2D::OnDisable() {
  // There may be no world left at this point, hence the null check that the host_ paths do
  // without.
  if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Remove(*this);
}

Vec2 Rigidbody2D::velocity() const { return host_ ? PhysicsWorld2D::Instance()->Velocity(*this) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  // Both setters keep a local copy first, so a velocity given while the body is outside the world
  // is not lost to the getter.
  velocity_ = v;
  if (host_) PhysicsWorld2D::Instance()->SetVelocity(*this, v);
}

float Rigidbody2D::angularVelocity() const {
  return host_ ? PhysicsWorld2D::Instance()->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (host_) PhysicsWorld2D::Instance()->SetAngularVelocity(*this, degreesPerSecond);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // The world takes a flag instead of the enum: true applies an impulse, false a force.
  if (host_) PhysicsWorld2D::Instance()->AddForce(*this, force, mode == ForceMode2D::Impulse);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (host_) PhysicsWorld2D::Instance()->AddTorque(*this, torque, mode == ForceMode2D::Impulse);
}

Vec2 Rigidbody2D::position() const {
  return host_ ? PhysicsWorld2D::Instance()->Position(*this) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return host_ ? PhysicsWorld2D::Instance()->Rotation(*this) : transform().rotation().AngleZ();
}

bool Rigidbody2D::IsSleeping() const { return host_ && PhysicsWorld2D::Instance()->IsSleeping(*this); }

void Rigidbody2D::WakeUp() {
  if (host_) PhysicsWorld2D::Instance()->WakeUp(*this);
}

}  // namespace eng
