#pragma once
// What a 2D collision hook receives: the other collider and the contact, seen from the
// receiver. Valid only during the call.
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace eng {

struct Collision2D {
  Collider2D& collider;     // the other collider
  Collider2D& ownCollider;  // the receiver's collider
  Vec2 point;               // a contact point, world
  Vec2 normal;              // unit, from the other collider towards the receiver's
  Vec2 relativeVelocity;    // the other's velocity minus the receiver's, at the start of the step

  GameObject& gameObject() const { return collider.gameObject(); }
  const std::string& tag() const { return collider.gameObject().tag; }
  Rigidbody2D* rigidbody() const { return collider.attachedRigidbody(); }
  float relativeSpeed() const { return relativeVelocity.Length(); }
};

}  // namespace eng
