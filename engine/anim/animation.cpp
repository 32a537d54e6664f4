#include "engine/anim/animation.h"

#include <algorithm>

namespace eng {
namespace {

// Index of the last key at or before `time` (0 when time precedes every key).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Where `time` lies between key i and the next, eased by key i's curve; 0 at or past the last key.
template <class Key>
float SegmentFraction(const std::vector<Key>& keys, size_t i, float time) {
  if (i + 1 >= keys.size()) return 0;
  float span = keys[i + 1].time - keys[i].time;
  if (span <= 0) return 1;
  return keys[i].curve.Ease(Clamp01((time - keys[i].time) / span));
}

float Bezier(float p1, float p2, float t) {
  float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
float BezierSlope(float p1, float p2, float t) {
  float u = 1 - t;
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

float Curve::Ease(float t) const {
  switch (type) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      return t >= 1 ? 1.0f : 0.0f;
    case Type::Bezier:
      break;
  }
  // Handles' x lie in 0..1 (the loader clamps them), so x(s) rises monotonically: Newton steps
  // from a linear guess, bisection when a step would leave the bracket.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 12; ++i) {
    float err = Bezier(x1, x2, s) - t;
    if (std::fabs(err) < 1e-5f) break;
    if (err > 0)
      hi = s;
    else
      lo = s;
    float slope = BezierSlope(x1, x2, s);
    float next = slope > 1e-6f ? s - err / slope : -1;
    s = next > lo && next < hi ? next : (lo + hi) * 0.5f;
  }
  return Bezier(y1, y2, s);
}

void BoneTimeline::Sample(float time, float& a, float& b) const {
  size_t i = KeyAt(keys, time);
  const BoneKey& k = keys[i];
  if (time <= k.time || i + 1 >= keys.size()) {
    a = k.a;
    b = k.b;
    return;
  }
  const BoneKey& n = keys[i + 1];
  float f = SegmentFraction(keys, i, time);
  a = k.a + (n.a - k.a) * f;
  b = k.b + (n.b - k.b) * f;
}

const AttachmentKey* AttachmentTimeline::Sample(float time) const {
  if (keys.empty() || time < keys.front().time) return nullptr;
  return &keys[KeyAt(keys, time)];
}

Color ColorTimeline::Sample(float time) const {
  size_t i = KeyAt(keys, time);
  const ColorKey& k = keys[i];
  if (time <= k.time || i + 1 >= keys.size()) return k.color;
  const Color& a = k.color;
  const Color& c = keys[i + 1].color;
  float f = SegmentFraction(keys, i, time);
  return {a.r + (c.r - a.r) * f, a.g + (c.g - a.g) * f, a.b + (c.b - a.b) * f, a.a + (c.a - a.a) * f};
}

}  // namespace eng
