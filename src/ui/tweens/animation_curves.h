#pragma once
// The authored curves of the game, by index into AnimationCurvesHolder::animationCurves.

namespace Pelkin {

enum class AnimationCurves {
  Spring = 0,   // 0 to 1 with a springy overshoot: presses, hovers, pop-ins
  BoomBox = 1,  // a looping two-beat thump (0, up, 0, smaller up, 0)
};
constexpr int kAnimationCurvesCount = 2;

}  // namespace Pelkin
