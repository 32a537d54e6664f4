/*
 * Plays animations on numbered tracks and poses a skeleton from them. A track holds its current
 * entry, which leads to the queued entries through next_ and to those still fading out through
 * from_. Update advances the clocks, lets queued entries take over and collects events, then runs
 * the callbacks once all tracks have moved. Apply blends each fade chain from oldest to newest,
 * track upon track, starting from the setup pose, and afterwards drops the entries that have faded
 * out. It also marks entries as shown, which decides what a later change of animation fades from.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace {

// Bits of slotKeyed_: which properties of a slot the entries in play key, and so which ones Apply
// writes back.
constexpr uint8_t kKeysColor = 1, kKeysAttachment = 2;
// Cycles whose events and completions one Update reports at most (a huge step over a tiny loop
// must not spin).
constexpr int kMaxCyclesPerUpdate = 16;
// Queued entries one Update may start on a track (zero-length entries could otherwise chain).
constexpr int kMaxStartsPerUpdate = 16;

// NaN, infinite and negative values all become 0, so a bad step or scale stops the clock instead
// of corrupting it.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Signed difference b - a of two angles, the short way round.
float AngleDelta(float a, float b) {
  // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
  // difference is -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180)
    d -= 360;
  else if (d < -180)
    d += 360;
  return d;
}

}  // namespace

const Animation& AnimationState::EmptyAnimation() {
  // One shared instance without timelines or length. Owns recognises it by its address, and fading
  // to it lets the keyed values return to the pose beneath.
  static const Animation empty = [] {
    Animation a;
    a.name = "<empty>";
    return a;
  }();
  return empty;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserved up front so that ordinary frames need not allocate for events or layers.
  pending_.reserve(16);
  layers_.reserve(kMaxMixDepth + 2);
}

// Goes through Retire so that handles kept by callers turn inactive and long chains are taken
// apart in a loop.
AnimationState::~AnimationState() { ClearTracks(); }

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  data_->LogOnce("cannot play on track " + std::to_string(track) + " (tracks are 0 to " +
                 std::to_string(kMaxTracks - 1) + ")");
  return false;
}

// Membership is tested by address within the data's own array. Apply uses the bone and slot
// numbers of a timeline as indexes without checking them, so an animation of another skeleton must
// be turned away here.
bool AnimationState::Owns(const Animation& a) const {
  const auto& list = data_->animations;
  if (&a == &EmptyAnimation() || (!list.empty() && &a >= list.data() && &a < list.data() + list.size())) return true;
  data_->LogOnce("is asked to play animation '" + a.name + "' of other skeleton data");
  return false;
}

// The entry keeps only the animation's address, which stays valid while data_ is held; callers
// check the track and the animation first.
TrackEntryPtr AnimationState::MakeEntry(int track, const Animation& animation, bool loop, float mixDuration) {
  auto e = std::make_shared<TrackEntry>();
  e->animation_ = &animation;
  e->track_ = track;
  e->loop = loop;
  e->mixDuration = mixDuration;
  return e;
}

// An unknown name is logged once and returns null, leaving what the track is playing untouched.
TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
  const Animation* a = data_->FindAnimation(animation);
  if (!a) {
    data_->LogOnce("has no animation '" + std::string(animation) + "'");
    return nullptr;
  }
  return SetAnimation(track, *a, loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
  if (!CheckTrack(track) || !Owns(animation)) return nullptr;
  return Set(track, animation, loop, defaultMix);
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
  const Animation* a = data_->FindAnimation(animation);
  if (!a) {
    data_->LogOnce("has no animation '" + std::string(animation) + "'");
    return nullptr;
  }
  return AddAnimation(track, *a, loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
  if (!CheckTrack(track) || !Owns(animation)) return nullptr;
  return Add(track, animation, loop, delay, defaultMix);
}

// Fades the track out over mixDuration; an invalid duration counts as 0, which drops the old
// animation at the next Apply.
TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (!CheckTrack(track)) return nullptr;
  return Set(track, EmptyAnimation(), false, NonNegative(mixDuration));
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  if (!CheckTrack(track)) return nullptr;
  return Add(track, EmptyAnimation(), false, delay, NonNegative(mixDuration));
}

TrackEntryPtr AnimationState::Set(int track, const Animation& animation, bool loop, float mixDuration) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  TrackEntryPtr e = MakeEntry(track, animation, loop, mixDuration);
  e->current_ = true;
  TrackEntryPtr& slot = tracks_[static_cast<size_t>(track)];
  // Replacing the current entry also discards everything queued behind it. On an empty track there
  // is nothing to fade from, so the new entry gets full weight at once.
  if (TrackEntryPtr old = std::move(slot)) {
    Retire(std::move(old->next_));
    Supersede(*e, std::move(old));
  }
  slot = e;
  return e;
}

void AnimationState::Supersede(TrackEntry& incoming, TrackEntryPtr old) {
  // Only an entry that Apply has posed can be faded from without a visible jump.
  if (old->shown_) {
    incoming.from_ = std::move(old);
  } else {
    // Never on screen: fade from what it was fading from instead.
    incoming.from_ = std::move(old->from_);
    old->active_ = false;
  }
  // Bound the fade-out chain.
  TrackEntry* f = &incoming;
  // The incoming entry counts as the first, so the chain keeps at most kMaxMixDepth entries and
  // loses its oldest ones.
  for (int depth = 1; f->from_; ++depth, f = f->from_.get())
    if (depth >= kMaxMixDepth) {
      Retire(std::move(f->from_));
      break;
    }
}

// Queues behind the last entry of the track, or starts at once when the track is empty. A positive
// delay is measured on the previous entry's own clock, so that entry's timeScale stretches or
// shortens the wait.
TrackEntryPtr AnimationState::Add(int track, const Animation& animation, bool loop, float delay, float mixDuration) {
  if (!std::isfinite(delay)) delay = 0;
  if (static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)]) {
    TrackEntryPtr e = Set(track, animation, loop, mixDuration);
    // A negative clock serves as the wait: until it reaches 0, no events are queued and Apply
    // skips the track.
    if (delay > 0) e->trackTime_ = -delay;
    return e;
  }
  TrackEntry* last = tracks_[static_cast<size_t>(track)].get();
  while (last->next_) last = last->next_.get();
  TrackEntryPtr e = MakeEntry(track, animation, loop, mixDuration);
  // Zero or less counts from the end of the previous entry, less the fade, so that the fade
  // finishes as that entry ends. For a loop the end is that of the cycle in progress: length 2 at
  // time 5 gives end 6, and with delay 0 and a fade of 0.25 the takeover comes at 5.75.
  if (delay <= 0) {
    double duration = last->animation_->duration, end = duration;
    if (last->loop && duration > 0) end = (std::floor(std::max(0.0, last->trackTime_) / duration) + 1) * duration;
    delay = static_cast<float>(std::max(0.0, end + delay - mixDuration));
  }
  e->delay_ = delay;
  last->next_ = e;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  // The skeleton is not reset: bones and slots this track keyed keep their last pose unless
  // another track keys them. SetEmptyAnimation is the way to lead them back.
  Retire(std::move(tracks_[static_cast<size_t>(track)]));
}

void AnimationState::ClearTracks() {
  for (auto& t : tracks_) Retire(std::move(t));
}

// The track owns the entry, so the pointer is good only while the entry stays in play or a handle
// to it is held.
TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::Retire(TrackEntryPtr head) {
  // Unlinks iteratively: a long queue must not unwind as a deep chain of destructors.
  while (head) {
    // Handles may outlive the track, so the flag is cleared on the queued entries and the fading
    // ones alike.
    head->active_ = false;
    TrackEntryPtr from = std::move(head->from_);
    while (from) {
      from->active_ = false;
      // Detached before the entry is released, so its destructor finds no chain to follow.
      TrackEntryPtr older = std::move(from->from_);
      from = std::move(older);
    }
    TrackEntryPtr next = std::move(head->next_);
    head = std::move(next);
  }
}

// ---- Update ----------------------------------------------------------------------------------

void AnimationState::Update(float dt) {
  // A nested update would add to the pending list and clear it while Dispatch is still walking it.
  if (dispatching_) {
    data_->LogOnce("was updated from inside one of its callbacks; that update was skipped");
    return;
  }
  float step = NonNegative(dt) * NonNegative(timeScale);
  for (TrackEntryPtr& current : tracks_)
    if (current) UpdateTrack(current, step);
  // Callbacks run only after the loop: one that sets an animation may resize tracks_, which would
  // invalidate the reference UpdateTrack works on.
  Dispatch();
}

void AnimationState::UpdateTrack(TrackEntryPtr& current, float dt) {
  // Entries fading out keep playing, silently, and their own fades go on.
  for (TrackEntry* f = current->from_.get(); f; f = f->from_.get()) {
    // An entry's timeScale affects how fast it plays but not its fade, which runs on the state's
    // time.
    f->trackTime_ += static_cast<double>(dt) * NonNegative(f->timeScale);
    f->mixTime_ += dt;
  }
  current->mixTime_ += dt;
  float left = dt;  // state seconds of this frame the current entry still has to play
  // One pass for each entry that takes over in this frame; the last pass plays whatever time is
  // left.
  for (int starts = 0;; ++starts) {
    TrackEntry& e = *current;
    float scale = NonNegative(e.timeScale);
    double before = e.trackTime_, after = before + static_cast<double>(left) * scale;
    TrackEntry* next = e.next_.get();
    // At the limit the current entry takes the rest of the frame, and the queue goes on with the
    // next update.
    if (!next || after < next->delay_ || starts >= kMaxStartsPerUpdate) {
      QueueEvents(current, before, after);
      e.trackTime_ = after;
      return;
    }
    // The queued entry takes over at its delay; what is left of the frame is its.
    double at = std::max(static_cast<double>(next->delay_), before);
    // Turns the overshoot from the entry's clock back into state time. At scale 2, with 0.1 left,
    // a clock at 0.9 and delay 1, the clock ends at 1.1 and the next entry gets 0.05. At scale 0
    // the clock stands still, so all the remaining time passes on.
    float over = scale > 0 ? static_cast<float>((after - at) / scale) : left;
    QueueEvents(current, before, at);
    e.trackTime_ = after;  // it keeps playing while it fades out
    // Taken out before current is handed over, because Supersede may release the old entry and e
    // with it.
    TrackEntryPtr incoming = std::move(e.next_);
    incoming->current_ = true;
    // The fade began at the takeover, so it is already this far along.
    incoming->mixTime_ = over;
    Supersede(*incoming, std::move(current));
    current = std::move(incoming);
    // Rounding must not hand the next entry more time than the frame had left.
    left = std::clamp(over, 0.0f, left);
  }
}

void AnimationState::QueueEvents(const TrackEntryPtr& entry, double from, double to) {
  TrackEntry& e = *entry;
  // Still waiting for its start, or no time range to report.
  if (to < 0 || to < from) return;
  // Ranges exclude their start, which the previous update has reported, and include their end.
  // Only the first range, or one that crosses 0 after a delay, includes the start, so an event at
  // time 0 fires once.
  bool inclusive = !e.eventsStarted_;
  if (from < 0) from = 0, inclusive = true;
  e.eventsStarted_ = true;
  double duration = e.animation_->duration;
  // A loop without length is treated as a single play, which avoids dividing by zero. Completion
  // is reported when the end is reached and not again while the entry holds its last pose.
  if (!e.loop || duration <= 0) {
    QueueRange(entry, std::min(from, duration), std::min(to, duration), inclusive);
    if (to >= duration && (from < duration || (inclusive && from <= duration))) QueueComplete(entry);
    return;
  }
  // With length 2, going from 1.5 to 6.5 reports the rest of cycle 0, two whole cycles and the
  // first 0.5 of cycle 3, with three completions. Landing exactly on a boundary reports the events
  // at time 0 of the new cycle, and the next update then excludes them.
  double c0 = std::floor(from / duration), c1 = std::floor(to / duration);
  if (c0 == c1) {
    QueueRange(entry, from - c0 * duration, to - c0 * duration, inclusive);
    return;
  }
  // The end of the cycle in progress, then whole cycles (bounded), then the start of the last.
  QueueRange(entry, from - c0 * duration, duration, inclusive);
  QueueComplete(entry);
  double whole = std::min(c1 - c0 - 1, static_cast<double>(kMaxCyclesPerUpdate));
  for (int i = 0; i < static_cast<int>(whole); ++i) {
    QueueRange(entry, 0, duration, true);
    QueueComplete(entry);
  }
  QueueRange(entry, 0, to - c1 * duration, true);
}

void AnimationState::QueueRange(const TrackEntryPtr& entry, double from, double to, bool inclusive) {
  // Without a listener at this moment nothing is queued, so one added by a callback later in the
  // same update hears only events already collected for others.
  if (!entry->onEvent && !onEvent) return;
  for (const Event& ev : entry->animation_->events) {
    double t = ev.time;
    if ((inclusive ? t >= from : t > from) && t <= to) pending_.push_back({entry, &ev});
  }
}

void AnimationState::QueueComplete(const TrackEntryPtr& entry) {
  // A null event marks a completion.
  if (entry->onComplete || onComplete) pending_.push_back({entry, nullptr});
}

void AnimationState::Dispatch() {
  dispatching_ = true;
  // A callback may set or clear animations: the pending list holds its own handles, and a
  // callback that replaces itself is moved out before it runs.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // This handle keeps the entry alive even if the callback clears its track. Events already
    // collected are delivered although the entry has been retired meanwhile.
    TrackEntryPtr entry = pending_[i].entry;
    const Event* ev = pending_[i].event;
    if (ev) {
      if (entry->onEvent) {
        auto fn = std::move(entry->onEvent);
        entry->onEvent = nullptr;
        fn(*entry, *ev);
        // A replacement set by the callback wins; otherwise the same function goes back for the
        // next event.
        if (!entry->onEvent) entry->onEvent = std::move(fn);
      }
      // The state's own listener hears the event after the entry's.
      if (onEvent) onEvent(*entry, *ev);
    } else {
      if (entry->onComplete) {
        auto fn = std::move(entry->onComplete);
        entry->onComplete = nullptr;
        fn(*entry);
        if (!entry->onComplete) entry->onComplete = std::move(fn);
      }
      if (onComplete) onComplete(*entry);
    }
  }
  pending_.clear();
  dispatching_ = false;
}

// ---- Apply -----------------------------------------------------------------------------------

void AnimationState::Layers(TrackEntry& current) {
  // Walks from newest to oldest, each entry taking its mix as a share of the weight still left;
  // the oldest takes the rest, so the weights sum to 1. With mixes of 0.25 and 0.5 above an oldest
  // entry they are 0.25, 0.375 and 0.375.
  layers_.clear();
  float remaining = 1, newerMix = 0;
  for (TrackEntry* e = &current; e; e = e->from_.get()) {
    float mix = 1;
    if (e->from_ && e->mixDuration > 0) mix = Clamp01(e->mixTime_ / e->mixDuration);
    if (!e->from_) mix = 1;
    // An older entry's attachments show until its successor is halfway in.
    layers_.push_back({e, remaining * mix, e == &current || newerMix < 0.5f});
    remaining *= 1 - mix;
    newerMix = mix;
  }
  // Oldest first, so that a newer entry's attachment overwrites an older one's.
  std::reverse(layers_.begin(), layers_.end());
}

bool AnimationState::Apply(Skeleton& skeleton) {
  // The skeleton must share the very same data object, as timelines address its bones and slots by
  // index.
  if (&skeleton.data() != data_.get()) {
    data_->LogOnce("cannot pose a skeleton of '" + skeleton.data().name + "'");
    return false;
  }
  std::vector<Bone>& bones = skeleton.bones();
  std::vector<Slot>& slots = skeleton.slots();
  base_.resize(bones.size());
  slotColor_.resize(slots.size());
  slotColorBase_.resize(slots.size());
  slotAttachment_.resize(slots.size());
  slotKeyed_.assign(slots.size(), 0);

  // Whatever an entry in play keys starts from the setup pose.
  for (const TrackEntryPtr& current : tracks_) {
    // Values that no entry keys are left alone, so what other code set on them survives.
    if (!current || current->trackTime_ < 0) continue;
    for (const TrackEntry* e = current.get(); e; e = e->from_.get()) {
      const Animation& a = *e->animation_;
      for (const BoneTimeline& tl : a.bones) {
        Bone& b = bones[static_cast<size_t>(tl.bone)];
        switch (tl.property) {
          case BoneProperty::Rotate:
            b.rotation = b.data->rotation;
            break;
          case BoneProperty::Translate:
            b.x = b.data->x, b.y = b.data->y;
            break;
          case BoneProperty::Scale:
            b.scaleX = b.data->scaleX, b.scaleY = b.data->scaleY;
            break;
        }
      }
      for (const ColorTimeline& tl : a.colors) {
        slotColor_[static_cast<size_t>(tl.slot)] = slots[static_cast<size_t>(tl.slot)].data->color;
        slotKeyed_[static_cast<size_t>(tl.slot)] |= kKeysColor;
      }
      for (const AttachmentTimeline& tl : a.attachments) {
        // Points at the stored name instead of copying the string; the final choice is written
        // once at the end.
        slotAttachment_[static_cast<size_t>(tl.slot)] = &slots[static_cast<size_t>(tl.slot)].data->attachment;
        slotKeyed_[static_cast<size_t>(tl.slot)] |= kKeysAttachment;
      }
    }
  }

  // Tracks in order; within a track each entry adds its weighted difference from the pose the
  // lower tracks left (base), so fades between any number of entries sum up exactly.
  for (const TrackEntryPtr& current : tracks_) {
    if (!current || current->trackTime_ < 0) continue;
    Layers(*current);
    for (size_t i = 0; i < bones.size(); ++i) {
      const Bone& b = bones[i];
      // Fixed before this track's layers add to the bones, so the differences are measured from
      // one pose and not from each other's results.
      base_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    std::copy(slotColor_.begin(), slotColor_.end(), slotColorBase_.begin());
    for (const Layer& layer : layers_) {
      TrackEntry& e = *layer.entry;
      // Set even at weight 0: from now on a successor fades from this entry.
      e.shown_ = true;
      const Animation& a = *e.animation_;
      float time = e.animationTime(), w = layer.weight;
      // Full weight assigns the value directly, which replaces what lower tracks left and avoids
      // rounding.
      bool whole = w >= 1;
      for (const BoneTimeline& tl : a.bones) {
        Bone& b = bones[static_cast<size_t>(tl.bone)];
        const BonePose& base = base_[static_cast<size_t>(tl.bone)];
        float va, vb;
        tl.Sample(time, va, vb);
        switch (tl.property) {
          case BoneProperty::Rotate: {
            float v = b.data->rotation + va;
            // With base 350 and target 10 the difference is 20, so weight 0.5 gives 360, not a
            // turn back through 180.
            b.rotation = whole ? v : b.rotation + w * AngleDelta(base.rotation, v);
            break;
          }
          case BoneProperty::Translate: {
            float x = b.data->x + va, y = b.data->y + vb;
            b.x = whole ? x : b.x + w * (x - base.x);
            b.y = whole ? y : b.y + w * (y - base.y);
            break;
          }
          case BoneProperty::Scale: {
            // Keyed scale multiplies the setup scale, where rotation and translation add to
            // theirs.
            float x = b.data->scaleX * va, y = b.data->scaleY * vb;
            b.scaleX = whole ? x : b.scaleX + w * (x - base.scaleX);
            b.scaleY = whole ? y : b.scaleY + w * (y - base.scaleY);
            break;
          }
        }
      }
      for (const ColorTimeline& tl : a.colors) {
        auto s = static_cast<size_t>(tl.slot);
        Color v = tl.Sample(time);
        if (whole) {
          slotColor_[s] = v;
        } else {
          const Color& base = slotColorBase_[s];
          Color& c = slotColor_[s];
          c = {c.r + w * (v.r - base.r), c.g + w * (v.g - base.g), c.b + w * (v.b - base.b), c.a + w * (v.a - base.a)};
        }
      }
      // Names cannot be blended, so the last layer allowed to show attachments decides.
      if (!layer.showsAttachments) continue;
      for (const AttachmentTimeline& tl : a.attachments) {
        auto s = static_cast<size_t>(tl.slot);
        const AttachmentKey* k = tl.Sample(time);
        // Before its first key the timeline shows the setup attachment, even if a lower track
        // chose another.
        slotAttachment_[s] = k ? &k->name : &slots[s].data->attachment;
      }
    }
  }

  for (size_t s = 0; s < slots.size(); ++s) {
    if (slotKeyed_[s] & kKeysColor) {
      const Color& c = slotColor_[s];
      // Curves may overshoot, so the blended colour is brought back into 0 to 1 only here, after
      // all tracks have been added.
      slots[s].color = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
    }
    if (slotKeyed_[s] & kKeysAttachment) skeleton.SetAttachment(slots[s], *slotAttachment_[s]);
  }

  // Entries whose successor has fully faded in were applied at weight 0 just now, which put what
  // they keyed back to the pose beneath: they can go.
  for (const TrackEntryPtr& current : tracks_)
    for (TrackEntry* e = current.get(); e && e->from_; e = e->from_.get())
      if (e->mixTime_ >= e->mixDuration) {
        // The first finished fade found from the newest end makes everything older invisible, so
        // the whole rest of the chain goes and the walk stops.
        Retire(std::move(e->from_));
        break;
      }
  return true;
}

}  // namespace eng
