#pragma once
// What the animation layer remembers about one track of a skeleton: its current entry and the
// speed factor it gives every entry it starts there.
#include "engine/anim/track_entry.h"

namespace Pelkin {

struct SkeletonTrack {
  eng::TrackEntryPtr track;  // the entry this layer last started on the track
  int index = 0;             // track number
  float timeScale = 1;       // given to every entry PlayAni starts on this track

  // Sets the factor for later entries and for the current one.
  void setTimeScale(float s) {
    timeScale = s;
    if (track) track->timeScale = s;
  }
};

}  // namespace Pelkin
