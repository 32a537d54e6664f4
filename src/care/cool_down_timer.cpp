#include "src/care/cool_down_timer.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/care/bed_behaviour.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

void CoolDownTimer::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int64_t>(state));
  out.Add("assignedTime", assignedTime);
  out.Add("timer", timer);
  if (const eng::GameObject* o = timerObject.Get()) out.Add("timerObject", o->name);
}

void CoolDownTimer::StartTimer(eng::GameObject* obj, float customTime) {
  assignedTime = std::isnan(customTime) ? time : customTime;
  timerObject = obj;
  state = TimerState::Counting;
}

void CoolDownTimer::Reset() {
  timerObject.Reset();
  state = TimerState::None;
  timer = 0;
}

bool CoolDownTimer::IsCoolDownCompleteForObject(const eng::GameObject* obj) const {
  const eng::GameObject* last = timerObject.Get();
  if (!last || !obj) return true;
  // The very toy: also one of no kind (the swing).
  if (last == obj && obj->GetComponent<ToyBase>()) return false;
  const std::optional<ToyType> lastToy = ToyBase::TypeOf(*last), toy = ToyBase::TypeOf(*obj);
  // The ball pit and the box are toy kinds of their own, so the same-kind rule covers them.
  if (lastToy && toy && *lastToy == *toy) return false;
  const bool lastBed = last->GetComponent<BedBehaviour>() != nullptr;
  const bool bed = obj->GetComponent<BedBehaviour>() != nullptr;
  return !(lastBed && bed);
}

void CoolDownTimer::Update() {
  if (state != TimerState::Counting) return;
  timer += eng::Time::deltaTime;
  if (assignedTime <= timer) Reset();
}

}  // namespace Pelkin
