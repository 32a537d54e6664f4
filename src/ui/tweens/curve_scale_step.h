#pragma once
// The additive scale of the curve tweens (LerpScale's curve modes and UIAnimatedButton): the
// object's local scale carries `lastScale` on every axis on top of whatever else sets it. Each
// step takes that share off, damps `scale` towards value x amplitude (critically damped, 0.02 s,
// velocity in `scaleVelocity`), puts the new share on and remembers it.
namespace eng {
class Transform;
}

namespace Pelkin {

struct CurveScaleStep {
  static constexpr float kSmoothTime = 0.02f;
  static void Apply(eng::Transform& transform, float value, float amplitude, float& lastScale, float& scale,
                    float& scaleVelocity, float deltaTime);
};

}  // namespace Pelkin
