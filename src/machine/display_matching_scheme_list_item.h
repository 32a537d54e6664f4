#pragma once
// One row of the scheme popup: the two partners and what they make, each drawn with its kind's
// own skin, in full when that kind is grown up in the room and half transparent otherwise.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/animals/animal_types.h"

namespace eng {
class SkeletonGraphic;
}

namespace Pelkin {

class DisplayMatchingSchemeListItem : public eng::Component {
 public:
  const char* TypeName() const override { return "DisplayMatchingSchemeListItem"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kFadedAlpha = 0.5f;

  eng::Ref<eng::SkeletonGraphic> skeletonObject1, skeletonObject2, skeletonResult;
  AnimalTypes type1 = AnimalTypes::None, type2 = AnimalTypes::None, result = AnimalTypes::None;

  void Init();
};

}  // namespace Pelkin
