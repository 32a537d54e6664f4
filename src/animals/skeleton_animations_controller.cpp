/*
 * Starts animations on a skeleton's tracks and keeps a record per track of what it started.
 * PlayAni is the central path: it fetches the record, replaces the entry, applies the record's
 * speed and, on the movement track, updates the facing. Random play goes through it too, while
 * queued animations bypass both the record and the facing rule.
 */
#include "src/animals/skeleton_animations_controller.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Pelkin {

SkeletonAnimationsController::SkeletonAnimationsController(eng::SkeletonAnimation* skeleton)
    : skeletonAnimation(skeleton) {}

eng::SkeletonAnimation* SkeletonAnimationsController::Live() const {
  eng::SkeletonAnimation* s = skeletonAnimation.Get();
  return s && s->valid() ? s : nullptr;
}

SkeletonTrack* SkeletonAnimationsController::GetTrack(int ind) {
  if (auto it = tracks.find(ind); it != tracks.end()) return &it->second;
  eng::SkeletonAnimation* s = Live();
  if (!s || ind < 0 || ind >= eng::AnimationState::kMaxTracks) return nullptr;
  // The record is made only after the checks above, so a track number out of range leaves nothing
  // in the map.
  SkeletonTrack& t = tracks[ind];
  t.index = ind;
  t.timeScale = 1;
  t.track = s->state()->SetEmptyAnimation(ind, 0);
  if (t.track) t.track->timeScale = t.timeScale;
  return &t;
}

SkeletonAni SkeletonAnimationsController::AddRef(const std::string& reference, int trackInd) {
  // After a reference for track 2, the next one registered without a track gets 3 and the one
  // after that 4.
  aniInd = trackInd + 1;
  return {reference, trackInd};
}

SkeletonAni SkeletonAnimationsController::AddRef(const std::string& reference) { return {reference, aniInd++}; }

eng::TrackEntryPtr SkeletonAnimationsController::PlayAni(const SkeletonAni& ani, bool loop) {
  SkeletonTrack* t = GetTrack(ani.ind);
  if (!t || ani.refAni.empty()) return nullptr;
  eng::TrackEntryPtr entry = Live()->state()->SetAnimation(ani.ind, ani.refAni, loop);
  if (!entry) return nullptr;  // unknown name: logged by the runtime, the track plays on
  t->track = entry;
  entry->timeScale = t->timeScale;
  if (ani.ind == movementTrack_) UpdateFacing(ani.refAni);
  return entry;
}

eng::TrackEntryPtr SkeletonAnimationsController::PlayRandomAni(const std::vector<SkeletonAni>& list, bool loop) {
  if (list.empty()) return nullptr;
  int i = eng::Random::RangeInt(0, static_cast<int>(list.size()) - 1);
  return PlayAni(list[static_cast<size_t>(i)], loop);
}

eng::TrackEntryPtr SkeletonAnimationsController::AddToPlaySequence(const SkeletonAni& ani, bool loop, float delay) {
  if (!GetTrack(ani.ind) || ani.refAni.empty()) return nullptr;
  return Live()->state()->AddAnimation(ani.ind, ani.refAni, loop, delay);
}

void SkeletonAnimationsController::ResetTrack(const SkeletonTrack& t) {
  eng::SkeletonAnimation* s = Live();
  if (!s) return;
  const int index = t.index;  // `t` may be the record replaced below
  s->state()->ClearTrack(index);
  // This resets the whole skeleton, not just one track's bones, so the advance below lets the
  // remaining tracks pose it again.
  s->skeleton()->SetToSetupPose();
  s->Advance(eng::Time::deltaTime);
  SkeletonTrack& rec = tracks[index];
  rec.index = index;
  rec.track = s->state()->SetEmptyAnimation(index, 0);
  // The speed factor outlives the reset and also applies to what is played next.
  if (rec.track) rec.track->timeScale = rec.timeScale;
}

// Only stores the settings: an animation already playing is not examined, and the facing is first
// judged at the next PlayAni on the movement track.
void SkeletonAnimationsController::HoldFacing(int movementTrack, int holdTrack, const std::string& faceLeft) {
  movementTrack_ = movementTrack;
  holdTrack_ = holdTrack;
  faceLeft_ = faceLeft;
}

void SkeletonAnimationsController::UpdateFacing(const std::string& animation) {
  eng::SkeletonAnimation* s = Live();
  if (!s || holdTrack_ < 0) return;
  const eng::SkeletonData& data = s->skeleton()->data();
  const eng::Animation* hold = data.FindAnimation(faceLeft_);
  const eng::Animation* played = data.FindAnimation(animation);
  if (!hold || hold->bones.empty() || !played) return;
  // The bone that mirrors the skeleton is not configured by name; it is read from the first bone
  // timeline of the hold animation.
  const int mirrorBone = hold->bones.front().bone;
  for (const eng::BoneTimeline& t : played->bones) {
    if (t.bone != mirrorBone || t.property != eng::BoneProperty::Scale || t.keys.empty()) continue;
    // Only the sign of the first scale key counts: -1 means left, 1 means right.
    const bool left = t.keys.front().a < 0;
    // An unchanged facing returns here, so the hold animation is not restarted by every step of a
    // walk.
    if (left == facingLeft_) return;
    facingLeft_ = left;
    if (left) {
      // Without a blend the mirror flips at once; mixing from 1 to -1 would squeeze the figure
      // through zero width.
      if (eng::TrackEntryPtr e = s->state()->SetAnimation(holdTrack_, *hold, true)) e->mixDuration = 0;
    } else {
      s->state()->ClearTrack(holdTrack_);
    }
    return;
  }
  // No facing key: the hold track keeps the facing it has.
}

}  // namespace Pelkin
