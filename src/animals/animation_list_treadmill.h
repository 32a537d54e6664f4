#pragma once
// The animations of the treadmill toy's own skeleton, all on track 0.
#include <string>

#include "src/animals/animation_list_base.h"
#include "src/animals/skeleton_ani.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class AnimationListTreadmill : public AnimationListBase {
 public:
  const char* TypeName() const override { return "AnimationListTreadmill"; }

  eng::Ref<eng::SkeletonAnimation> skeleton;  // the toy's own
  std::string IdleRef = "Idle", RunNormalRef = "RunNormal", RunCrazyRef = "RunCrazy";
  SkeletonAni Idle, RunNormal, RunCrazy;
  SkeletonTrack* TrackMovement = nullptr;

  SkeletonAnimationsController* Init() override;
};

}  // namespace Pelkin
