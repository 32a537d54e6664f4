/*
 * Derives an entry's position, completion and emptiness from its track time and its animation's
 * duration, changing nothing.
 */
#include "engine/anim/track_entry.h"

#include <cmath>

#include "engine/anim/animation_state.h"

namespace eng {

bool TrackEntry::IsEmptyAnimation() const { return animation_ == &AnimationState::EmptyAnimation(); }

float TrackEntry::animationTime() const {
  float duration = animation_->duration;
  double t = trackTime_ < 0 ? 0 : trackTime_;
  if (duration <= 0) return 0;
  // Wrapped as double before narrowing: 7.5 s into a 2 s loop gives 1.5.
  if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
  return t < duration ? static_cast<float>(t) : duration;
}

bool TrackEntry::IsComplete() const { return current_ && trackTime_ >= 0 && trackTime_ >= animation_->duration; }

}  // namespace eng
