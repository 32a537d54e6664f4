#pragma once
// Plays named animations on numbered tracks of one skeleton and remembers, per track, the entry it
// started there and a speed factor. One per animated skeleton, owned by the component that built it.
//
// Every operation is safe on a skeleton that is gone or not initialised (it then does nothing and
// returns null). An animation name the skeleton data lacks is logged once per file and name by the
// runtime; the track then keeps what it was playing.
#include <map>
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

 private:
  eng::SkeletonAnimation* Live() const;
};

}  // namespace Pelkin
