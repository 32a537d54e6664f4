#pragma once
// Tool: steps through the kind skins on a base and a combine skeleton and mixes them slot by slot
// into a preview skeleton (the slots whose toggles are on come from the combine animal).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SkeletonAnimation;
class Text;
class Toggle;
}  // namespace eng

namespace Pelkin {

class CustomAnimal : public eng::Component {
 public:
  const char* TypeName() const override { return "CustomAnimal"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // the preview
  eng::Ref<eng::SkeletonAnimation> baseAnimal, donorA, combineAnimal, donorB;
  eng::Ref<eng::Text> baseAnimalText, combineAnimalText;
  std::vector<eng::Ref<eng::Toggle>> slotFilterToggle;  // object names are slot names
  int baseAnimalNum = 0, combineAnimalNum = 0;

  void NextBaseAnimal();
  void NextCombineAnimal();
  void ChangeBaseAnimal();
  void Combine();
  void Reset();
};

}  // namespace Pelkin
