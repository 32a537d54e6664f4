#pragma once
// The animations of the skateboard toy's own skeleton, all on track 0.
#include <string>

#include "src/animals/animation_list_base.h"
#include "src/animals/skeleton_ani.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class AnimationListSkate : public AnimationListBase {
 public:
  const char* TypeName() const override { return "AnimationListSkate"; }

  eng::Ref<eng::SkeletonAnimation> skeleton;  // the toy's own
  std::string IdleRef = "Idle", RideLeftRef = "RideLeft", RideRightRef = "RideRight";
  SkeletonAni Idle, RideLeft, RideRight;
  SkeletonTrack* TrackMovement = nullptr;

  SkeletonAnimationsController* Init() override;
};

}  // namespace Pelkin
