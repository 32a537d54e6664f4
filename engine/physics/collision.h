#pragma once
// What a 3D collision hook receives: the other collider and the contact, seen from the receiver.
// Valid only during the call.
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace eng {

struct Collision {
  Collider& collider;     // the other collider
  Collider& ownCollider;  // the receiver's collider
  Vec3 point;             // deepest contact point, world
  Vec3 normal;            // unit, from the other collider towards the receiver's
  Vec3 relativeVelocity;  // the other's velocity minus the receiver's, at the start of the step

  GameObject& gameObject() const { return collider.gameObject(); }
  const std::string& tag() const { return collider.gameObject().tag; }
  Rigidbody* rigidbody() const { return collider.attachedRigidbody(); }
  float relativeSpeed() const { return relativeVelocity.Length(); }
};

}  // namespace eng
