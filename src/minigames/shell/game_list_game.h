#pragma once
// One entry of the games list. Unlocked: the game's picture, the unlocking kind's animal and the
// play sign take taps. Locked: the kind's egg shows instead, the play sign is faint, and a tap
// anywhere on the entry only shakes and tints it with the "not enough" sound.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace Pelkin {

class LerpColor;
class LerpScale;

class GameListGame : public eng::Component {
 public:
  const char* TypeName() const override { return "GameListGame"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::CanvasGroup> animal, animalEgg, play, background, inactiveClickHandler;
  eng::Ref<LerpScale> inactiveScaleFeedback;
  eng::Ref<LerpColor> inactiveColorFeedback;
  bool unlocked = false;

  void Enable();
  void Disable();
  void OnClickInactive();
};

}  // namespace Pelkin
