#pragma once
// The framework's root component: lives in the intro scene, survives every scene change, and
// initialises and ticks the store and the maker's services, in that order.
#include "engine/core/component.h"
#include "src/services/analytics/frame_rate_tracker.h"

namespace Pelkin {

class Pelkin : public eng::Component {
 public:
  const char* TypeName() const override { return "Pelkin"; }
  static inline Pelkin* instance = nullptr;

  // Shows or hides the child object named "AdOverlay".
  void SetOverlay(bool active);

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  FrameRateTracker frameRate_;
  eng::Ref<eng::GameObject> overlay_;
};

}  // namespace Pelkin
