#pragma once
// A 3D rigid body. It carries the solid colliders on its own object (colliders on other objects
// stay separate). Dynamic bodies are moved by the simulation and write their pose back to the
// object after each step (between steps too, when interpolated); setting the object's transform
// teleports them. Kinematic bodies follow the transform (each move a teleport) and push dynamic
// bodies out of their way without being pushed. A body takes the material of its first
// collider. Field changes take effect at the next step or query; velocities and forces at once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody_interpolation.h"

namespace eng {

struct BodyHost3D;

// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  Force,          // mass × length / s², applied over the next step
  Acceleration,   // length / s², over the next step, whatever the mass
  Impulse,        // mass × length / s, at once
  VelocityChange  // length / s, at once, whatever the mass
};

// Bits of Rigidbody::constraints: world axes along which the body does not move or turn.
struct RigidbodyConstraints {
  static constexpr unsigned None = 0;
  static constexpr unsigned FreezePositionX = 1u << 1;
  static constexpr unsigned FreezePositionY = 1u << 2;
  static constexpr unsigned FreezePositionZ = 1u << 3;
  static constexpr unsigned FreezeRotationX = 1u << 4;
  static constexpr unsigned FreezeRotationY = 1u << 5;
  static constexpr unsigned FreezeRotationZ = 1u << 6;
  static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
 public:
  const char* TypeName() const override { return "Rigidbody"; }
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  float mass = 1;  // kg; the centre of mass is the volume-weighted centre of the colliders
  float drag = 0;  // 1/s: each step the velocity is divided by (1 + drag × step)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // False: the body touches nothing and queries miss it; it still moves.
  bool detectCollisions = true;
  unsigned constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  // World units per second; kept while the body is outside the world.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second about world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Ignored by kinematic bodies and outside the world.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // The body's own pose as of the last step (the object may show an interpolated one).
  Vec3 position() const;
  Quat rotation() const;
  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld3D;
  BodyHost3D* host_ = nullptr;  // owned by the world while registered
  Vec3 velocity_{}, angularVelocity_{};
};

}  // namespace eng
