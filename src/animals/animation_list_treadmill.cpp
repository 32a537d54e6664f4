/*
 * Registers the toy's three animations by name on track 0 of a newly built controller, which stays
 * owned by actions while callers get a plain pointer.
 */
#include "src/animals/animation_list_treadmill.h"

#include "engine/anim/skeleton_animation.h"

namespace Pelkin {

SkeletonAnimationsController* AnimationListTreadmill::Init() {
  actions = std::make_unique<SkeletonAnimationsController>(skeleton.Get());
  Idle = actions->AddRef(IdleRef, 0);
  RunNormal = actions->AddRef(RunNormalRef, 0);
  RunCrazy = actions->AddRef(RunCrazyRef, 0);
  TrackMovement = actions->GetTrack(0);
  return actions.get();
}

}  // namespace Pelkin
