#pragma once
// On a child carrying a 3D collider of a toy or a bed: forwards that collider's contact-begin to
// the toy's or the bed's handler, so the owner can keep its collider on a child of its own. Set
// at most one of `toy` and `bed` (the toy wins when both are).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Collision;
}

namespace Pelkin {

class BedBehaviour;
class ToyBase;

class CollisionDetector : public eng::Component {
 public:
  const char* TypeName() const override { return "CollisionDetector"; }

  eng::Ref<ToyBase> toy;
  eng::Ref<BedBehaviour> bed;

  void OnCollisionEnter(const eng::Collision& c) override;
};

}  // namespace Pelkin
