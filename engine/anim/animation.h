#pragma once
// One animation of a skeleton: timelines keying bone rotation, translation and scale, slot
// attachments and tints, and events. Bone values are relative to the setup pose: rotation adds
// degrees, translation adds world units, scale multiplies. Tints replace the slot's colour.
// Immutable once loaded; sampling never allocates.
//
// Sampling before the first key holds the first key's value (bones, tints); an attachment timeline
// shows the slot's setup attachment until its first key. From the last key on, the last key holds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// How a key's value moves on to the next key's value.
struct Curve {
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  // Bezier handles from (0, 0) to (1, 1): x is the fraction of the segment's time (0..1), y the
  // fraction of the way between the two values (may overshoot).
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  // The fraction of the way to the next value at fraction t (0..1) of the segment's time.
  float Ease(float t) const;
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };

struct BoneKey {
  float time = 0;
  float a = 0, b = 0;  // rotate: degrees in a; translate and scale: x in a, y in b
  Curve curve;         // towards the next key
};

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;  // by time, at least one
  void Sample(float time, float& a, float& b) const;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // "" hides the slot
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;  // by time, at least one
  // The key in force at `time`, or null before the first key.
  const AttachmentKey* Sample(float time) const;
};

struct ColorKey {
  float time = 0;
  Color color;
  Curve curve;
};

struct ColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;  // by time, at least one
  Color Sample(float time) const;
};

struct Event {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Animation {
  std::string name;
  float duration = 0;  // seconds; a looping animation wraps here
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
  std::vector<Event> events;  // by time
};

}  // namespace eng
