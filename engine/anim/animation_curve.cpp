/*
 * Turns JSON text into keyed curves and evaluates them at a given time. Parse validates the text,
 * sorts the keys and fills in missing tangents, so that Evaluate can rely on time order: it folds
 * a time outside the keys back by the wrap mode, finds the two keys around it and blends them with
 * Hermite. Load puts asset reading, logging and a fallback name around Parse.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace eng {
namespace {
// Tangents are slopes per unit of time while s runs from 0 to 1, so both are scaled by span. With
// keys (0, 0) and (2, 4) and flat tangents, t = 1 gives s = 0.5 and the value 2.
float Hermite(const CurveKey& a, const CurveKey& b, float t) {
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

// A missing field succeeds and leaves the default in place. A value that is not a string becomes
// "", which matches no mode and fails with the same message as a misspelt one.
bool ParseWrap(const nlohmann::json& j, const char* field, AnimationCurve::Wrap& out, std::string& why) {
  if (!j.contains(field)) return true;
  const auto& v = j[field];
  std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s == "clamp") out = AnimationCurve::Wrap::Clamp;
  else if (s == "loop") out = AnimationCurve::Wrap::Loop;
  else if (s == "pingpong") out = AnimationCurve::Wrap::PingPong;
  else {
    why = std::string("'") + field + "' must be \"clamp\", \"loop\" or \"pingpong\"";
    return false;
  }
  return true;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // An infinite or NaN time yields the first value whatever the wrap modes, since it cannot be
  // folded or searched.
  if (keys.size() == 1 || !std::isfinite(time)) return keys.front().value;
  float t0 = keys.front().time, t1 = keys.back().time, span = t1 - t0;
  // Needs a positive span, as there is nothing to repeat when the keys share one time. With keys
  // from 1 to 3, time 3.5 becomes 1.5 under loop and 2.5 under pingpong.
  if (span > 0 && (time < t0 || time > t1)) {
    Wrap wrap = time < t0 ? preWrap : postWrap;
    if (wrap == Wrap::Loop) time = t0 + Repeat(time - t0, span);
    else if (wrap == Wrap::PingPong) time = t0 + PingPong(time - t0, span);
  }
  // Clamped times end here or on the next line. What remains lies strictly between the end keys,
  // so the search below has a key on both sides.
  if (time <= t0) return keys.front().value;
  if (time >= t1) return keys.back().value;
  // First key after `time`; its predecessor starts the segment.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  return Hermite(*(it - 1), *it, time);
}

AnimationCurve AnimationCurve::Linear(float from, float to) {
  AnimationCurve c;
  c.name = "Linear";
  // Over one unit of time the slope equals to - from, and with it at both ends the cubic reduces
  // to a straight line.
  c.keys = {{0, from, to - from, to - from}, {1, to, to - from, to - from}};
  return c;
}

std::optional<AnimationCurve> AnimationCurve::Parse(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<AnimationCurve> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (std::string why; !JsonWithinLimits(json, &why)) return fail(why);
  // Parsing without exceptions: bad syntax comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  AnimationCurve c;
  if (j.contains("name") && j["name"].is_string()) c.name = j["name"].get<std::string>();
  std::string why;
  if (!ParseWrap(j, "preWrap", c.preWrap, why) || !ParseWrap(j, "postWrap", c.postWrap, why)) return fail(why);
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return fail("'keys' must be a non-empty array");
  std::vector<bool> given;
  for (const auto& k : j["keys"]) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return fail("each key is [time, value] or [time, value, in, out]");
    for (const auto& n : k)
      if (!n.is_number() || !std::isfinite(n.get<double>())) return fail("key entries must be finite numbers");
    CurveKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    c.keys.push_back(key);
    given.push_back(k.size() == 4);
  }
  // Sort keys and their "tangents given" flags together.
  std::vector<size_t> order(c.keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort keeps keys of equal time in file order, so such a pair makes a jump from the
  // first value to the second.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return c.keys[a].time < c.keys[b].time; });
  std::vector<CurveKey> sorted;
  std::vector<bool> sortedGiven;
  for (size_t i : order) {
    sorted.push_back(c.keys[i]);
    sortedGiven.push_back(given[i]);
  }
  c.keys = std::move(sorted);
  for (size_t i = 0; i < c.keys.size(); ++i) {
    // End keys without tangents keep the zeros they were built with. An inner key between (0, 0)
    // and (2, 6) gets slope 3.
    if (sortedGiven[i] || i == 0 || i + 1 == c.keys.size()) continue;
    const CurveKey &p = c.keys[i - 1], &n = c.keys[i + 1];
    float slope = n.time > p.time ? (n.value - p.value) / (n.time - p.time) : 0;
    c.keys[i].inTangent = c.keys[i].outTangent = slope;
  }
  return c;
}

std::optional<AnimationCurve> AnimationCurve::Load(const std::string& asset) {
  auto text = Assets::ReadText(asset);
  if (!text) return std::nullopt;  // ReadText logged it
  std::string why;
  auto c = Parse(*text, &why);
  if (!c) {
    Log::Error("Curve '" + asset + "' is malformed: " + why);
    return std::nullopt;
  }
  if (c->name.empty()) c->name = asset;
  return c;
}

}  // namespace eng
