#pragma once
// Marks objects that animals can be dropped on and that still let a finger scroll the room when
// touched (toys and beds). The drop and collision rules that read it come with those objects.
#include "engine/core/component.h"

namespace Pelkin {

class Collideable : public eng::Component {
 public:
  const char* TypeName() const override { return "Collideable"; }
};

}  // namespace Pelkin
