#pragma once
// The moving hand of a child's first basketball run: while the first animal waits loaded in the
// cannon and no finger is on it, a hand presses on the cannon and drags up towards the basket,
// over and over, and the barrel turns with it as it will with the child's finger. It goes for good with the first shot ("BasketballAimHintShown" = 1).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class BasketballCannon;

class BasketballAimHint : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballAimHint"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr const char* kShownKey = "BasketballAimHintShown";
  // One demonstration, seconds: the press, the drag, a hold at its end, the fade, a pause.
  static constexpr float kPress = 0.3f, kDrag = 1.1f, kHold = 0.3f, kFade = 0.3f, kPause = 0.4f;

  eng::Ref<BasketballCannon> cannon;
  eng::Ref<eng::SpriteRenderer> hand;  // its object is moved; its colour fades
  eng::Vec3 dragFrom, dragTo;          // world; the fingertip's path
  float timer = 0;

  bool Showing() const;

  void Start() override;
  void Update() override;

 private:
  void Hide();
  bool done_ = false;
};

}  // namespace Pelkin
