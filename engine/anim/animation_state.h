#pragma once
// Plays animations of one skeleton data on numbered tracks, fades between them and poses a
// Skeleton with the result.
//
// Tracks. Each track has a current entry, a queue of entries after it, and the entries it is
// fading in over. Tracks are applied in increasing number, and an entry only poses what its
// animation keys: Chew on track 1 keys the jaw and leaves the legs to the walk on track 0. On a
// property a higher track keys, it replaces the lower tracks' pose (weighted by its fade-in).
//
// Setting and queueing.
// - SetAnimation replaces what plays on the track now and drops the track's queue.
// - AddAnimation queues after the last entry of the track. It starts when the entry before it
//   reaches `delay` seconds of its own track time. A delay <= 0 counts from the end of that
//   entry: the end of the cycle it is in when queued (its first cycle if it has not started; the
//   animation's end if not looping), plus `delay`, minus the new entry's mix duration (so the
//   fade ends at that end), never before 0. On an empty track the entry starts at once, or after
//   `delay` seconds of its own time when delay > 0. Time the previous entry ran past the start
//   point carries over into the new one.
// - Empty animations key nothing and last 0 s: Set/AddEmptyAnimation fades what the track showed
//   back to what lies beneath (lower tracks, or the setup pose) over mixDuration.
// - ClearTrack drops every entry of the track at once and leaves the skeleton as it was posed.
//
// Mixing. A new entry fades in over the one it replaces during its mixDuration (seconds of state
// time; the state's defaultMix unless set). Bone rotation (the short way round), translation and
// scale, and slot tints, blend by weight; whatever the old entry keyed and the new one does not
// returns to what lies beneath. Attachments switch at the start of the mix where the new entry
// keys the slot; a slot only the old entry keys keeps the old entry's attachment until halfway
// through the mix. An entry replaced before it was ever applied is skipped, not faded from.
// Mixing out entries keep playing but fire no events.
//
// Every property that an entry in play keys starts each Apply from the setup pose; properties no
// entry keys are left as they are (so a caller's SetAttachment holds until an animation keys that slot).
//
// Unknown animation names are logged once per skeleton file and name; the call then changes
// nothing and returns null. Steady playback (Update, Apply) allocates nothing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/track_entry.h"

namespace eng {

class AnimationState {
 public:
  static constexpr int kMaxTracks = 32;
  static constexpr int kMaxMixDepth = 8;  // entries in a track's fade chain; older ones are dropped

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  float timeScale = 1;   // speed of every track (negative counts as 0)
  float defaultMix = 0;  // mixDuration given to entries made by Set/AddAnimation

  // Called after each Update for every entry, after the entry's own callback.
  std::function<void(TrackEntry&)> onComplete;
  std::function<void(TrackEntry&, const Event&)> onEvent;

  TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
  TrackEntryPtr SetAnimation(int track, const Animation& animation, bool loop);
  TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
  TrackEntryPtr AddAnimation(int track, const Animation& animation, bool loop, float delay);
  TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
  TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  // The current entry of a track, or null.
  TrackEntry* GetCurrent(int track) const;
  // One past the highest track ever used.
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by dt seconds (times timeScale), starts queued entries that are due, then
  // calls the completion and event callbacks (which may set and queue animations).
  void Update(float dt);
  // Poses the skeleton, which must be made from the same data (else logged once, false).
  bool Apply(Skeleton& skeleton);

  // The animation of empty entries: no timelines, 0 s.
  static const Animation& EmptyAnimation();

 private:
  struct Pending {
    TrackEntryPtr entry;
    const Event* event;  // null: completion
  };
  struct BonePose {
    float x, y, rotation, scaleX, scaleY;
  };
  struct Layer {
    TrackEntry* entry;
    float weight;
    bool showsAttachments;
  };

  bool CheckTrack(int track) const;
  bool Owns(const Animation& animation) const;
  TrackEntryPtr MakeEntry(int track, const Animation& animation, bool loop, float mixDuration);
  TrackEntryPtr Set(int track, const Animation& animation, bool loop, float mixDuration);
  TrackEntryPtr Add(int track, const Animation& animation, bool loop, float delay, float mixDuration);
  // `incoming` takes over from `old`: it fades from old, or from what old faded from when old was
  // never applied; at most kMaxMixDepth entries stay in the chain.
  void Supersede(TrackEntry& incoming, TrackEntryPtr old);
  void UpdateTrack(TrackEntryPtr& current, float dt);
  // Queues the callbacks for the entry's play from track time `from` to `to`.
  void QueueEvents(const TrackEntryPtr& entry, double from, double to);
  void QueueRange(const TrackEntryPtr& entry, double from, double to, bool inclusive);
  void QueueComplete(const TrackEntryPtr& entry);
  void Dispatch();
  // Collects a track's current entry and those it fades over, oldest first, with their weights.
  void Layers(TrackEntry& current);
  static void Retire(TrackEntryPtr head);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntryPtr> tracks_;
  std::vector<Pending> pending_;
  bool dispatching_ = false;
  // Apply's scratch, sized to the skeleton once.
  std::vector<BonePose> base_;
  std::vector<Color> slotColor_, slotColorBase_;
  std::vector<const std::string*> slotAttachment_;
  std::vector<uint8_t> slotKeyed_;
  std::vector<Layer> layers_;
};

}  // namespace eng
