#include "src/ui/tweens/animation_curves_holder.h"

#include <map>

#include "engine/platform/assets.h"

namespace Pelkin {
void AnimationCurvesHolder::DescribeFields(eng::FieldSink& out) const {
  out.Add("curves", static_cast<int>(animationCurves.size()));
}

void AnimationCurvesHolder::Awake() {
  if (!animationCurves.empty()) return;
  for (int i = 0; i < kAnimationCurvesCount; ++i) animationCurves.push_back(Authored(static_cast<AnimationCurves>(i)));
}

const eng::AnimationCurve& AnimationCurvesHolder::GetCurveByType(AnimationCurves type) const {
  // A holder that has not woken yet (or was given fewer curves) answers with the authored curve.
  size_t i = static_cast<size_t>(type);
  return i < animationCurves.size() ? animationCurves[i] : Authored(type);
}

std::string AnimationCurvesHolder::AssetOf(AnimationCurves type) {
  switch (type) {
    case AnimationCurves::Spring: return "anim/curves/spring.json";
    case AnimationCurves::BoomBox: return "anim/curves/boom_box.json";
  }
  return "anim/curves/unknown.json";
}

const eng::AnimationCurve& AnimationCurvesHolder::Authored(AnimationCurves type) {
  // Keyed by the full path: tests switch asset folders. Failures are kept too (logged once).
  static std::map<std::string, eng::AnimationCurve> cache;
  std::string asset = AssetOf(type);
  std::string key = eng::Assets::Path(asset);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, eng::AnimationCurve::Load(asset).value_or(eng::AnimationCurve{})).first;
  return it->second;
}

const eng::AnimationCurve& AnimationCurvesHolder::Resolve(const AnimationCurvesHolder* holder, AnimationCurves type) {
  return holder ? holder->GetCurveByType(type) : Authored(type);
}

}  // namespace Pelkin
