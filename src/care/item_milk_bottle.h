#pragma once
// The milk bottle: offered while a newborn exists (World::ActivateMilkBottleUI). Dragged onto a
// hungry newborn (or its mind bubble) it feeds it when let go, or after being held still over it
// for half a second; then it is back home at once. Anywhere else it glides home. The first time
// in a game it is offered after `delay` seconds, with an attention animation, a star burst and a
// sound ("Tutorial_show_milk_bottle"); later it is offered at once.
#include <string>

#include "engine/core/object.h"
#include "src/care/item_behaviour.h"
#include "src/care/show_state.h"

namespace eng {
class KeyframeAnimator;
}

namespace Pelkin {

class AnimalBabyBehaviour;

class ItemMilkBottle : public ItemBehaviour {
 public:
  const char* TypeName() const override { return "ItemMilkBottle"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr const char* kTutorialKey = "Tutorial_show_milk_bottle";
  static constexpr float kHoldToFeed = 0.5f;  // seconds held over a newborn that count as a drop

  std::string TagFilter;                     // scene tag of the newborns' colliders
  eng::Ref<AnimalBabyBehaviour> animalBaby;  // the hungry newborn under the bottle
  std::string attentionAnim;                 // state of `animator` played the first time
  eng::Ref<eng::KeyframeAnimator> animator;
  float delay = 4;  // seconds before the bottle is first offered
  float delayTimer = 0;
  ShowState showState = ShowState::Hide;
  eng::Ref<eng::Image> image;  // the bottle's picture
  eng::Vec3 touchOffset;
  float holdTimer = 0;  // seconds held over a newborn; cleared only away from newborns

  void Show();
  void Hide();
  void ShowWithDelay();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTouch(const PelkTouchPtr& t) override;

 private:
  void DraggingFrame();
  // The first collider that is a newborn's (tagged TagFilter) or a mind bubble's decides.
  AnimalBabyBehaviour* ThirstyNewbornUnder(const std::vector<eng::Collider2D*>& colliders) const;
  void ShowFirstTime();
};

}  // namespace Pelkin
