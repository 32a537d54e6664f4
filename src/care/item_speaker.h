#pragma once
// The speaker: a tappable care item. A tap presses its button (the squash of a UIAnimatedButton)
// until the finger lifts, plays the click and fires `onClick`, whose target the room configures.
#include "engine/core/object.h"
#include "engine/ui/signal.h"
#include "src/care/item_behaviour.h"

namespace Pelkin {

class UIAnimatedButton;

class ItemSpeaker : public ItemBehaviour {
 public:
  const char* TypeName() const override { return "ItemSpeaker"; }

  eng::Signal<> onClick;
  eng::Ref<UIAnimatedButton> btn;

  void Update() override;
  void OnTouch(const PelkTouchPtr& t) override;
};

}  // namespace Pelkin
