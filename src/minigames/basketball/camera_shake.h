#pragma once
// Shakes its camera for shakeDuration seconds: each frame the local position is the resting one plus
// a random point in the unit ball × shakeAmount; then it is put back.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
}

namespace Pelkin {

class CameraShake : public eng::Component {
 public:
  const char* TypeName() const override { return "CameraShake"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::GameObject> camTransform;  // the shaken object; its own when unset
  float shakeDuration = 0;                 // seconds left
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;
  eng::Vec3 originalPos;

  void OnEnable() override;
  void Update() override;

 private:
  eng::Transform& Target();
};

}  // namespace Pelkin
