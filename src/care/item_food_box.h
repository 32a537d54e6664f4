#pragma once
// The food box: dragged onto a Baby or Adult it feeds it. While the box is held over a walking
// animal that can eat, the animal stops for food; let go over one that can eat (walking, waiting,
// waiting for food or stopped for food), that animal eats and the box is back home at once,
// resting (Hidden) until the meal is over. Let go anywhere else, it glides home. While it is held,
// the eggs' and newborns' colliders are off.
#include <string>

#include "engine/core/object.h"
#include "src/care/item_behaviour.h"

namespace Pelkin {

class AnimalBehaviour;

class ItemFoodBox : public ItemBehaviour {
 public:
  const char* TypeName() const override { return "ItemFoodBox"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<AnimalBehaviour> animal;  // the animal last found under the box
  std::string TagFilter;             // scene tag of the colliders through which animals are found
  eng::Vec3 touchOffset;

  void Update() override;
  void CancelInteraction() override;
  void OnTouch(const PelkTouchPtr& t) override;

 private:
  void DraggingFrame();
  // The animal whose collider `c` is (through its Touchable), or null.
  static AnimalBehaviour* AnimalOf(const eng::Collider2D& c);
  static void SetBabyColliders(bool active);
};

}  // namespace Pelkin
