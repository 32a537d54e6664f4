/*
 * Animates the scale multiplier of a toy's visuals from a small fraction up to its authored value,
 * then removes this component. Start saves that value and OnDestroy puts it back, also when the
 * growth is cut short.
 */
#include "src/toys/reveal_grow.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/world/scale_by_z.h"

namespace Pelkin {
namespace {
// 0 at 0, 1 at 1, peaking about 10 percent over 1 on the way.
float EaseOutBack(float t) {
  constexpr float c = 1.7f;
  const float u = t - 1;
  // Halfway, u = -0.5 gives 1 - 0.3375 + 0.425 = 1.0875, already above full size.
  return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void RevealGrow::DescribeFields(eng::FieldSink& out) const { out.Add("time", time_); }

void RevealGrow::Start() {
  ScaleByZ* s = gameObject().GetComponentInChildren<ScaleByZ>(true);
  if (!s) {
    // With nothing to scale, `scale_` stays empty and OnDestroy changes nothing.
    eng::GameObject::Destroy(this);
    return;
  }
  scale_ = s;
  full_ = s->scaleMultiplier;
  s->scaleMultiplier = full_ * kFrom;
}

void RevealGrow::Update() {
  ScaleByZ* s = scale_.Get();
  if (!s) return;
  time_ += eng::Time::deltaTime;
  const float t = std::min(time_ / kDuration, 1.0f);
  // The floor matters in the first frames, where the curve is still near 0.
  s->scaleMultiplier = full_ * std::max(kFrom, EaseOutBack(t));
  if (t >= 1) eng::GameObject::Destroy(this);
}

void RevealGrow::OnDestroy() {
  if (ScaleByZ* s = scale_.Get()) s->scaleMultiplier = full_;
}

}  // namespace Pelkin
