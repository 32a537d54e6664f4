#pragma once
// Carries an animal through the stages Baby and Adult. The room lists these in World::animals;
// walking, reactions and needs build on this record holder.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/animals/animal_types.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class AnimalBehaviour : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override {
    out.Add("type", AnimalTypeName(data.type));
    out.Add("lifeType", AnimalLifeTypeName(data.lifeType));
    out.Add("id", data.id);
  }
  AnimalData data;
  // The skeletal animation drawing the animal (a child of this object); its animation list builds
  // the controller on it.
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
};

}  // namespace Pelkin
