/*
 * Builds a controller over the toy's skeleton, registers its three animations on track 0 and keeps
 * a pointer to that track.
 */
#include "src/animals/animation_list_skate.h"

#include "engine/anim/skeleton_animation.h"

namespace Pelkin {

SkeletonAnimationsController* AnimationListSkate::Init() {
  // Calling Init again destroys the earlier controller, so everything below is fetched anew.
  actions = std::make_unique<SkeletonAnimationsController>(skeleton.Get());
  Idle = actions->AddRef(IdleRef, 0);
  RideLeft = actions->AddRef(RideLeftRef, 0);
  RideRight = actions->AddRef(RideRightRef, 0);
  TrackMovement = actions->GetTrack(0);
  return actions.get();
}

}  // namespace Pelkin
