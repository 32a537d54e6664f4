#pragma once
// Wanders a user-interface element (or a scene object) inside a rectangle: in Random it makes
// ping-pong trips from startPos (the origin) to a random point within +-half the width and height of
// `bounds`, a new point after each trip, lerpCount trips (0: forever), after which it stops for
// good. Delay waits delayTime and then starts nextLerpState (Random only). Elements with a
// RectTransform move by anchoredPosition, other objects by local position.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "src/ui/tweens/lerp_position_state.h"

namespace eng {
class RectTransform;
}

namespace Pelkin {

class LerpPosition : public eng::Component {
 public:
  const char* TypeName() const override { return "LerpPosition"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Awake() override;
  void Update() override;

  eng::Vec3 startPos{0, 0, 0};
  eng::Vec3 endPos{0, 0, 0};
  eng::Ref<eng::RectTransform> bounds;
  eng::Ref<eng::GameObject> obj;  // this object when left empty
  int lerpCount = 1;
  float lerpSpeed = 5;
  float lerpDuration = 1;
  float lerpTimer = -0.01f;
  int lerpCounter = 0;
  LerpPositionState lerpState = LerpPositionState::Delay;
  LerpPositionState nextLerpState = LerpPositionState::Delay;
  float delayTime = 0;
  float delayTimer = 0;

  void StartWithDelay(float delay, LerpPositionState next);
  void StartRandomLerp();
  void StartDelayedLerp();

 private:
  void PickEnd();
  void Place(eng::Vec3 p);
};

}  // namespace Pelkin
