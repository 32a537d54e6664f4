#pragma once
// Plays named animations on numbered tracks of one skeleton and remembers, per track, the entry it
// started there and a speed factor. One per animated skeleton, owned by the component that built it.
//
// Every operation is safe on a skeleton that is gone or not initialised (it then does nothing and
// returns null). An animation name the skeleton data lacks is logged once per file and name by the
// runtime; the track then keeps what it was playing.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/core/object.h"
#include "src/animals/skeleton_ani.h"
#include "src/animals/skeleton_track.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class SkeletonAnimationsController {
 public:
  explicit SkeletonAnimationsController(eng::SkeletonAnimation* skeleton);

  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  std::map<int, SkeletonTrack> tracks;  // node-based: records keep their address
  int aniInd = 0;                       // track of the next reference registered without one
  eng::TrackEntryPtr trackableEntry;    // an entry a caller watches (the end of a meal)

  // The record of track `ind`, created on first use with an empty animation started on the track.
  // Null only when the skeleton is not there.
  SkeletonTrack* GetTrack(int ind);

  // A reference for track `trackInd`; later references without a track go on the next one.
  SkeletonAni AddRef(const std::string& reference, int trackInd);
  SkeletonAni AddRef(const std::string& reference);

  // Replaces what plays on ani.ind now; the entry becomes the record's and takes its time scale.
  eng::TrackEntryPtr PlayAni(const SkeletonAni& ani, bool loop);
  // PlayAni of a member drawn uniformly; null for an empty list.
  eng::TrackEntryPtr PlayRandomAni(const std::vector<SkeletonAni>& list, bool loop);
  // Queues after what plays on ani.ind; the record (entry and time scale) is left as it is.
  eng::TrackEntryPtr AddToPlaySequence(const SkeletonAni& ani, bool loop, float delay);
  // Stops the track and its pose at once: clears it, puts the skeleton in its setup pose, advances
  // the skeleton by the frame time and starts an empty animation on the track.
  void ResetTrack(const SkeletonTrack& t);

  // Keeps the way the skeleton faces across animations that do not say. The skeleton is drawn
  // facing right; left-facing animations mirror it with a negative scale on one bone. An animation
  // without that key would fall back to the setup pose and turn an animal that walked left round
  // the moment it stops. Once set up, a left-facing animation played on `movementTrack` starts the
  // one-key animation `faceLeft` on `holdTrack`, which keeps the mirror under whatever follows
  // there; a right-facing one ends it. Off when the skeleton has no `faceLeft`.
  void HoldFacing(int movementTrack, int holdTrack, const std::string& faceLeft);
  bool facingLeft() const { return facingLeft_; }

 private:
  eng::SkeletonAnimation* Live() const;
  void UpdateFacing(const std::string& animation);

  int movementTrack_ = -1, holdTrack_ = -1;
  std::string faceLeft_;
  bool facingLeft_ = false;
};

}  // namespace Pelkin
