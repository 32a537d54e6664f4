#pragma once
// The basket's net (on the object "bone2"): swings away from a ball that passes it, then settles to
// a small jitter of −3° to −7°. It follows the angle of fakeTransf, an auxiliary object.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Pelkin {

class BasketNetAnimControl : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketNetAnimControl"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float rotation = 5;  // degrees
  float finalRotation = 0;
  float smoothAngleVelocity = 0;
  float smoothTime = 0.2f;
  float timer = 0;
  eng::Ref<eng::GameObject> fakeTransf;
  eng::Vec2 dir;

  // Swings the net away from a ball moving along the unit direction d.
  void Direction(eng::Vec2 d);

  void Start() override;
  void Update() override;
};

}  // namespace Pelkin
