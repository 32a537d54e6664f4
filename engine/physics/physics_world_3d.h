#pragma once
// Internal to engine/physics: the Bullet world behind Collider, Rigidbody and Physics. Only
// physics_world_3d.cpp sees Bullet.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace eng {

class Collider;
class Rigidbody;
struct Collision;

class PhysicsWorld3D {
 public:
  // The world, or null while nothing is in it.
  static PhysicsWorld3D* Instance();
  static PhysicsWorld3D& Ensure();
  // Frees the world if nothing is in it (not while hooks run).
  static void ReleaseIfEmpty();
  static Vec3 Gravity();
  static void SetGravity(Vec3 g);

  ~PhysicsWorld3D();

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);

  void Sync();
  void Step(float dt);
  void Deliver();
  void Interpolate(float alpha);

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                       bool firstOnly);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  Vec3 Velocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, Vec3 v);
  Vec3 AngularVelocity(const Rigidbody& rb) const;
  void SetAngularVelocity(Rigidbody& rb, Vec3 w);
  void AddForce(Rigidbody& rb, Vec3 f, int mode);
  void AddTorque(Rigidbody& rb, Vec3 t, int mode);
  Vec3 Position(const Rigidbody& rb) const;
  Quat Rotation(const Rigidbody& rb) const;
  bool IsSleeping(const Rigidbody& rb) const;
  void WakeUp(Rigidbody& rb);

  bool empty() const;

  struct Impl;

 private:
  PhysicsWorld3D();
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
