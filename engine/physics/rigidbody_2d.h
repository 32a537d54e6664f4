#pragma once
// A 2D rigid body in the x-y plane. It carries the colliders on its own object. Dynamic bodies
// are moved by the simulation and write x, y and their turn about z back to the object after
// each step (between steps too, when interpolated); the object's z is kept. Setting the
// object's transform teleports them. Kinematic bodies move by their velocity alone (written
// back the same way) and follow the transform when it is set; static bodies follow it.
// Field changes take effect at the next step or query; velocities and forces at once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody_interpolation.h"

namespace eng {

struct BodyHost2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,   // mass × length / s² (torque: N·m), applied over the next step
  Impulse  // mass × length / s (torque: N·m·s), at once
};

class Rigidbody2D : public Component {
 public:
  const char* TypeName() const override { return "Rigidbody2D"; }
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;  // kg, spread over the colliders' areas
  float drag = 0;  // 1/s: each step the velocity is divided by (1 + drag × step)
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeRotation = false;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  // World units per second; kept while the body is outside the world.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Forces and torques move dynamic bodies only, and only inside the world.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // The body's own pose as of the last step (the object may show an interpolated one).
  Vec2 position() const;
  float rotation() const;  // degrees
  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld2D;
  BodyHost2D* host_ = nullptr;  // owned by the world while registered
  Vec2 velocity_{};
  float angularVelocity_ = 0;
};

}  // namespace eng
