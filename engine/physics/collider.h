#pragma once
// Base of the 3D colliders (BoxCollider, SphereCollider). A collider is in the physics world
// while it is enabled on an active object. With an enabled Rigidbody on the same object it is
// part of that body (a trigger rides along with it as a separate volume); otherwise it is a
// static volume that follows its object's transform. Size and centre are in the object's local
// frame and scale with it. Field changes take effect at the next step or query.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace eng {

class Rigidbody;
struct ColliderHost3D;

// A collider's shape in world units: the object's lossy scale applied.
struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vec3 halfExtents{};  // box
  float radius = 0;    // sphere
  Vec3 center{};       // offset from the object's origin, in its rotated frame
  constexpr bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  Vec3 center{0, 0, 0};
  // Reports overlaps through the trigger hooks and pushes nothing.
  bool isTrigger = false;
  PhysicsMaterial material;

  // The enabled Rigidbody on the same object, or null.
  Rigidbody* attachedRigidbody() const;
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  virtual ColliderShape WorldShape(Vec3 lossyScale) const = 0;

 private:
  friend class PhysicsWorld3D;
  ColliderHost3D* host_ = nullptr;  // owned by the world while registered
};

}  // namespace eng
