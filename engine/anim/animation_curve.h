#pragma once
// An authored curve: keys with in and out tangents, evaluated with cubic Hermite segments, and a
// wrap mode on each side for times before the first or after the last key. Curves are JSON assets
// (assets/anim/curves):
//
//   {"name": "Spring", "preWrap": "clamp", "postWrap": "clamp",
//    "keys": [[time, value], [time, value, inTangent, outTangent], ...]}
//
// Keys are sorted by time on load; a key given without tangents gets a smooth one (the slope
// between its neighbours; flat at the first and last key). Tangents are slopes, value per unit of
// time. Wrap modes: "clamp" holds the end value, "loop" repeats the keyed span, "pingpong" plays
// it back and forth.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  enum class Wrap { Clamp, Loop, PingPong };

  std::string name;
  std::vector<CurveKey> keys;  // by time
  Wrap preWrap = Wrap::Clamp;
  Wrap postWrap = Wrap::Clamp;

  // The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  bool empty() const { return keys.empty(); }
  float duration() const { return keys.empty() ? 0 : keys.back().time - keys.front().time; }

  // Straight line from (0, from) to (1, to), tangents along it.
  static AnimationCurve Linear(float from = 0, float to = 1);
  // From JSON text (format above); nullopt with *error set when malformed.
  static std::optional<AnimationCurve> Parse(std::string_view json, std::string* error = nullptr);
  // From an asset ("anim/curves/spring.json"); missing or malformed: logs naming the asset, nullopt.
  static std::optional<AnimationCurve> Load(const std::string& asset);
};

}  // namespace eng
