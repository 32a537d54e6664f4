#pragma once
// A basketball animal's shadow on the ground: follows the animal's x and z at its own height and
// shrinks as the animal rises (both under the same parent).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Pelkin {

class BasketballAnimalShadow : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballAnimalShadow"; }

  eng::Ref<eng::GameObject> transformToFollow;
  eng::Vec3 initialScale{1, 1, 1};

  void Start() override;
  void Update() override;
};

}  // namespace Pelkin
