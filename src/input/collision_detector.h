#pragma once
// On a child carrying a 3D collider of a toy, a bed or the basketball cannon's loading zone:
// forwards that collider's contact-begin to the toy's or the bed's handler, and what enters or
// stays in its trigger to the cannon, so the owner can keep its collider on a child of its own. Set
// at most one of `toy`, `bed` and `basketballCannon` (the toy wins over the bed).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Collision;
}

namespace Pelkin {

class BasketballCannon;
class BedBehaviour;
class ToyBase;

class CollisionDetector : public eng::Component {
 public:
  const char* TypeName() const override { return "CollisionDetector"; }

  eng::Ref<ToyBase> toy;
  eng::Ref<BedBehaviour> bed;
  eng::Ref<BasketballCannon> basketballCannon;

  void OnCollisionEnter(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
};

}  // namespace Pelkin
