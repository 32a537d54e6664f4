#pragma once
// Makes a toy or bed swell by up to 10 % while a dragged animal hovers over it or a finger holds
// it, with the room's spring curve, and settle back afterwards.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"

namespace Pelkin {

class ScaleByZ;

class HoverFeedback : public eng::Component {
 public:
  const char* TypeName() const override { return "HoverFeedback"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float animationTime = 0;  // 0 to 1
  float smoothScale = 0;
  float scaleVelocity = 0;
  bool hovering = false;
  eng::Ref<ScaleByZ> scaleByZ;
  float startZScale = 1;
  bool hoveringTouch = false;  // a finger holds the object
  PelkTouchPtr hoverTouch;
  bool canHover = true;  // beds clear it while they have no free seat

  // A finger took the object (toys and beds call this from their touch handling).
  void HoldWith(const PelkTouchPtr& touch);

  void Awake() override;
  void Update() override;
};

}  // namespace Pelkin
