#pragma once
// A tap hint on an egg or a gift box: now and then (every repeatInterval seconds, give or take,
// after a first wait) it wiggles its object to invite a tap, when the HintManager allows it. Sits
// on the visual child of the object it invites to (its parent).
#include "engine/core/component.h"
#include "src/machine/hint_state.h"

namespace Pelkin {

class Hint : public eng::Component {
 public:
  const char* TypeName() const override { return "Hint"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float repeatInterval = 10, finalRepeatInterval = 10, repeatIntervalTimer = 0;  // seconds
  float waitTime = 5, waitTimer = 0;                                             // seconds
  float animationTime = 0.8f;                                                    // the wiggle, seconds
  float animationAngle = 9;                                                      // its largest turn, degrees
  HintState state = HintState::Enable;
  HintType type = HintType::HintTapEgg;
  int played = 0;  // wiggles started

  // Restarts the wait for the next wiggle (timer 0, a new interval).
  void ResetInterval();
  void Play();
  bool playing() const { return animTimer_ >= 0; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float animTimer_ = -1;  // seconds into the wiggle; negative: none
};

}  // namespace Pelkin
