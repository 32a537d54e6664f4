/*
 * Stays idle until DestroyIn arms it, then adds up frame time until the wait is over.
 */
#include "src/ui/tweens/destroy_timer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Pelkin {

void DestroyTimer::DescribeFields(eng::FieldSink& out) const {
  out.Add("time", time);
  out.Add("timer", timer);
  out.Add("begin", begin);
}

// Calling it again while armed starts the wait over from 0 with the new length.
void DestroyTimer::DestroyIn(float seconds) {
  time = seconds;
  timer = 0;
  begin = true;
}

void DestroyTimer::Update() {
  if (!begin) return;
  timer += eng::Time::deltaTime;
  if (timer >= time) eng::GameObject::Destroy(&gameObject());
}

}  // namespace Pelkin
