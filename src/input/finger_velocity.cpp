#include "src/input/finger_velocity.h"

namespace Pelkin {

void FingerVelocity::Add(double time, eng::Vec3 point) {
  if (!samples_.empty() && time <= samples_.back().time) {
    samples_.back().point = point;  // the same moment seen twice: the later position holds
    return;
  }
  samples_.push_back({time, point});
  // Drop samples once the next one is old enough to span the window on its own.
  while (samples_.size() > 2 && samples_[1].time <= time - kWindow) samples_.pop_front();
}

eng::Vec3 FingerVelocity::Velocity() const {
  if (samples_.size() < 2) return {};
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  return (last.point - first.point) * static_cast<float>(1.0 / (last.time - first.time));
}

}  // namespace Pelkin
