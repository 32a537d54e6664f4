#pragma once
// Sits on every adult animal and keeps it from using the same kind of object again for a few
// seconds: after a toy, no toy of that kind; after a bed, no bed at all. Started by toys and beds
// when they let the animal go, reset when a finger picks the animal up.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/care/timer_state.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class CoolDownTimer : public eng::Component {
 public:
  const char* TypeName() const override { return "CoolDownTimer"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float time = 2.5f;       // default cool-down, seconds
  float assignedTime = 0;  // the cool-down in force, seconds
  float timer = 0;         // seconds elapsed
  TimerState state = TimerState::None;
  eng::Ref<eng::GameObject> timerObject;  // the object whose use started the cool-down

  // Starts (or restarts) the cool-down against `obj` for `customTime` seconds, or for `time` when
  // customTime is NaN. The elapsed time is kept, so a restart does not lengthen a running one.
  void StartTimer(eng::GameObject* obj, float customTime);
  void Reset();
  void Complete() { Reset(); }
  // Whether the animal may use `obj` now. Blocked while counting against an object of the same
  // kind: a toy of the same ToyType (ball pits and boxes included), or a bed after a bed.
  bool IsCoolDownCompleteForObject(const eng::GameObject* obj) const;

  void Update() override;
};

}  // namespace Pelkin
