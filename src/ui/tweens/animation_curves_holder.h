#pragma once
// Holds the authored curves of a scene, indexed by AnimationCurves. Left empty in the scene, it
// takes the authored assets (assets/anim/curves) when it wakes. Components whose holder is not set
// use the authored curve directly (Resolve).
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "src/ui/tweens/animation_curves.h"

namespace Pelkin {

class AnimationCurvesHolder : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimationCurvesHolder"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Awake() override;

  std::vector<eng::AnimationCurve> animationCurves;

  // animationCurves[type]; the authored curve when the holder has none of that type.
  const eng::AnimationCurve& GetCurveByType(AnimationCurves type) const;

  // The asset of a curve ("anim/curves/spring.json").
  static std::string AssetOf(AnimationCurves type);
  // The authored curve, read once per asset folder; an empty curve (logged) if it cannot be read.
  static const eng::AnimationCurve& Authored(AnimationCurves type);
  // The holder's curve when a holder is given, else the authored one.
  static const eng::AnimationCurve& Resolve(const AnimationCurvesHolder* holder, AnimationCurves type);
};

}  // namespace Pelkin
