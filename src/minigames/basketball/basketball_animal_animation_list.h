/*
 * Holds the animation names and the handles made from them, in two stages: Start marks the list
 * ready, and the owner then calls Init, which fills the handles and tracks.
 */
#pragma once
// The animations a basketball animal plays: movement on track 0, emotions on track 1.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/animals/animation_list_base.h"
#include "src/animals/skeleton_ani.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class BasketballAnimalAnimationList : public AnimationListBase {
 public:
  const char* TypeName() const override { return "BasketballAnimalAnimationList"; }

  eng::Ref<eng::SkeletonAnimation> skeleton;
  // These names are read once, in Init; changing them afterwards has no effect on the handles.
  std::string IdleRef = "Idle", IdleLeftRef = "IdleLeft", IdleRightRef = "IdleRight", InAirRef = "InTheAir",
              SquatRef = "Squat", WalkLeftRef = "WalkLeft", WalkRightRef = "WalkRight";
  std::string HappyRef = "Happy", SurpriseRef = "Surprise", SadRef = "Sad", NeutralRef = "Neutral", NodRef = "Nod",
              HeadShakeRef = "HeadShake";
  std::string RunRightRef = "RunRight";
  SkeletonAni Idle, RideLeft, RideRight, InTheAir, Squat, WalkLeft, WalkRight, Happy, Surprise, Sad, Neutral, Nod,
      HeadShake, RunRight;
  // Both tracks are null until Init, so users test them before changing the speed.
  SkeletonTrack* TrackMovement = nullptr;
  SkeletonTrack* TrackEmotion = nullptr;
  // Candidates for the random emotion played when an animal reaches its waiting spot.
  std::vector<SkeletonAni> emotionAni;
  bool isReady = false;  // set when the component starts
  // Guards against a second Init, which would replace the controller.
  bool isInitialized = false;

  void Start() override { isReady = true; }
  SkeletonAnimationsController* Init() override;
};

}  // namespace Pelkin
