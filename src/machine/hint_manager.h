#pragma once
// Lets one tap hint play at a time: after a hint starts, none other may for showTime seconds, and
// a hint whose object is outside the camera's view never plays.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/machine/hint_state.h"

namespace Pelkin {

class Hint;

class HintManager : public eng::Component {
 public:
  const char* TypeName() const override { return "HintManager"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline HintManager* instance = nullptr;

  std::vector<eng::Ref<Hint>> eggHints, giftHints;
  HintManState state = HintManState::None;
  float showTime = 4, showTimer = 0;  // seconds

  void ManageHint(Hint& hint);
  void Forget(const Hint& hint);
  // True (and Show entered) when no hint is showing and the hint's object is in view.
  bool CanShowHint(const Hint& hint);
  void ResetEggHintTimers();
  void ResetGiftHintTimers();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Pelkin
