#pragma once
// A keyframe animation-state machine: named states, each playing a clip that moves, turns, scales,
// fades or shows child objects; transitions when a clip ends or on a trigger; events at set times.
// Controllers are authored as JSON in assets/ (see LoadController for the format).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

enum class AnimProperty { PositionX, PositionY, Rotation, Scale, ScaleX, ScaleY, Alpha, Active };

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct AnimTrack {
  std::string target;  // child path from the animator's object; "" is the object itself
  AnimProperty property = AnimProperty::PositionX;
  std::vector<Keyframe> keys;  // by time; values between keys are linear, outside held
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimState {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::string next;  // state entered when a non-looping clip ends ("" stays on the last frame)
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

struct AnimTransition {
  std::string from;  // "" or "*": any state
  std::string trigger;
  std::string to;
};

struct AnimatorController {
  std::string name;
  std::string entry;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  const AnimState* Find(const std::string& name) const;
};

// Reads a controller: {"name", "entry", "states": [{"name", "duration", "loop", "next",
// "tracks": [{"target", "property": "x|y|rotation|scale|scaleX|scaleY|alpha|active",
// "keys": [[t, v], ...]}], "events": [[t, "name"]]}], "transitions": [{"from","trigger","to"}]}.
// Malformed: logs naming the asset and returns null.
std::shared_ptr<const AnimatorController> LoadController(const std::string& asset);

class KeyframeAnimator : public Component {
 public:
  const char* TypeName() const override { return "KeyframeAnimator"; }
  void DescribeFields(FieldSink& out) const override;

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;

  // The state playing on the first (only) layer; "" before the first frame.
  const std::string& currentStateName() const { return state_ ? state_->name : empty_; }
  bool IsInState(const std::string& name) const { return state_ && state_->name == name; }
  float normalizedTime() const;
  void Play(const std::string& state);
  void SetTrigger(const std::string& trigger);
  // Called with the event name when the playhead passes an event.
  std::function<void(const std::string&)> onEvent;

  void Start() override;
  void Update() override;

 private:
  void Enter(const AnimState* s);
  void Apply();
  const AnimState* state_ = nullptr;
  float time_ = 0;
  std::string empty_;
};

}  // namespace eng
