#pragma once
// Flashes the colour of a user-interface image and/or a sprite: in Lerp it pulses lerpCount times
// (0: forever) from startColor to endColor and back, per channel with alpha (ping_pong_tween.h),
// then applies startColor and stops. Delay waits delayTime, then flashes. With the defaults one
// white-red-white flash takes 0.4 s. A component whose mode is Lerp when the scene starts begins
// flashing then.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "src/ui/tweens/lerp_state.h"

namespace eng {
class Image;
class SpriteRenderer;
}  // namespace eng

namespace Pelkin {

class LerpColor : public eng::Component {
 public:
  const char* TypeName() const override { return "LerpColor"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Start() override;
  void Update() override;

  eng::Color startColor = eng::Color::White();
  eng::Color endColor{1, 0, 0, 1};
  eng::Ref<eng::Image> image;
  eng::Ref<eng::SpriteRenderer> sprite;
  int lerpCount = 1;
  float lerpSpeed = 5;
  float lerpDuration = 1;
  float lerpTimer = -0.01f;
  int lerpCounter = 0;
  LerpState lerpState = LerpState::Neutral;  // Neutral, Lerp or Delay
  eng::Color lerpedColor = eng::Color::White();
  float delayTime = 0;
  float delayTimer = 0;

  void StartLerp();
  void StartLerp(float delay);
  void StartCustomLerp(LerpState state, float speed, int count);
  void EndLerp();
  // Sets the colour on `image` and on `sprite`, each if present.
  void ApplyColor(eng::Color color);
};

}  // namespace Pelkin
