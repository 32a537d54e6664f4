#pragma once
// One animation played, or queued, on a track of an AnimationState.
//
// Entries are shared: the state keeps the ones on its tracks, and a caller may keep the handle as
// long as it likes (an egg watching its jump). Once the state drops an entry (replaced, cleared,
// faded out) it is inactive: its fields still read, but changing them has no effect.
// Callbacks get the entry as an argument; capturing its handle in its own callback would keep it
// alive forever.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation.h"

namespace eng {

class TrackEntry {
 public:
  // Speed factor of this entry (0 pauses it; negative counts as 0), on top of the state's.
  float timeScale = 1;
  // Seconds of state time over which this entry fades in over the entry it replaces: bones and
  // tints blend, attachments switch at once (see AnimationState). 0 replaces at once.
  float mixDuration = 0;
  bool loop = false;

  // Called after the state's Update: each time the animation reaches its end (every cycle when
  // looping), and for each event key passed. Only the current entry of a track fires.
  std::function<void(TrackEntry&)> onComplete;
  std::function<void(TrackEntry&, const Event&)> onEvent;

  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  bool IsEmptyAnimation() const;
  int trackIndex() const { return track_; }
  // Seconds of entry time since it started playing; negative while it waits for its delay.
  float trackTime() const { return static_cast<float>(trackTime_); }
  // Where it is in its animation: wrapped when looping, held at the end otherwise.
  float animationTime() const;
  // For a queued entry: the track time of the entry before it at which it starts.
  float delay() const { return delay_; }
  // Seconds of state time since it became current (drives its fade-in).
  float mixTime() const { return mixTime_; }
  // True once it has played to the end of its animation at least once (an empty animation as
  // soon as it is current).
  bool IsComplete() const;
  // Still on its track: current, queued or fading out.
  bool IsActive() const { return active_; }
  // The entry queued after it, and the one it is fading in over.
  TrackEntry* next() const { return next_.get(); }
  TrackEntry* mixingFrom() const { return from_.get(); }

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int track_ = 0;
  double trackTime_ = 0;  // double: a loop playing for hours must still wrap precisely
  float delay_ = 0;
  float mixTime_ = 0;
  bool active_ = true;
  bool current_ = false;        // has been the current entry of its track
  bool eventsStarted_ = false;  // events at time 0 of the first cycle were considered
  bool shown_ = false;          // applied to a skeleton at least once
  std::shared_ptr<TrackEntry> next_;
  std::shared_ptr<TrackEntry> from_;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace eng
