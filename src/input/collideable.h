#pragma once
// The drop area of a toy or a bed, next to its 2D collider: an animal let go over it is handed to
// that toy or bed (World::OnAnimalRelease). Exactly one of `toy` and `bed` is set. A finger on such
// an area also scrolls the room (InputManager).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Collider2D;
}

namespace Pelkin {

class BedBehaviour;
class ToyBase;

class Collideable : public eng::Component {
 public:
  const char* TypeName() const override { return "Collideable"; }

  eng::Ref<eng::Collider2D> myCollider;
  eng::Ref<ToyBase> toy;
  eng::Ref<BedBehaviour> bed;
};

}  // namespace Pelkin
