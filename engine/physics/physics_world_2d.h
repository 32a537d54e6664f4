#pragma once
// Internal to engine/physics: the Box2D world behind Collider2D, Rigidbody2D and Physics2D.
// Only physics_world_2d.cpp sees Box2D.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
 public:
  // The world, or null while nothing is in it.
  static PhysicsWorld2D* Instance();
  static PhysicsWorld2D& Ensure();
  // Frees the world if nothing is in it (not while hooks run).
  static void ReleaseIfEmpty();
  static Vec2 Gravity();
  static void SetGravity(Vec2 g);

  ~PhysicsWorld2D();

  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb);

  // A registered collider's fields changed: a resting one is looked at again at the next sync.
  void Wake(Collider2D& c);

  void Sync();
  void Step(float dt);
  void Deliver();
  void Interpolate(float alpha);

  // Probe kinds of Overlap: a point, a circle (size.x = radius) or a turned box.
  enum class Probe { Point, Circle, Box };
  std::vector<Collider2D*> Overlap(Probe probe, Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                   bool firstOnly);

  Vec2 Velocity(const Rigidbody2D& rb) const;
  void SetVelocity(Rigidbody2D& rb, Vec2 v);
  float AngularVelocity(const Rigidbody2D& rb) const;  // degrees per second
  void SetAngularVelocity(Rigidbody2D& rb, float degreesPerSecond);
  void AddForce(Rigidbody2D& rb, Vec2 f, bool impulse);
  void AddTorque(Rigidbody2D& rb, float t, bool impulse);
  Vec2 Position(const Rigidbody2D& rb) const;
  float Rotation(const Rigidbody2D& rb) const;  // degrees
  bool IsSleeping(const Rigidbody2D& rb) const;
  void WakeUp(Rigidbody2D& rb);

  bool empty() const;

  struct Impl;

 private:
  PhysicsWorld2D();
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
