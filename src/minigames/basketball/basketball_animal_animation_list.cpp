/*
 * Builds the animation controller for one skeleton and registers each named animation on its
 * track, then keeps the handles and both tracks for callers.
 */
#include "src/minigames/basketball/basketball_animal_animation_list.h"

#include "engine/anim/skeleton_animation.h"

namespace Pelkin {

SkeletonAnimationsController* BasketballAnimalAnimationList::Init() {
  // The list owns the controller and callers borrow it; a second Init would replace it and leave
  // their old pointers dangling.
  actions = std::make_unique<SkeletonAnimationsController>(skeleton.Get());
  Idle = actions->AddRef(IdleRef, 0);
  RideLeft = actions->AddRef(IdleLeftRef, 0);
  RideRight = actions->AddRef(IdleRightRef, 0);
  InTheAir = actions->AddRef(InAirRef, 0);
  Squat = actions->AddRef(SquatRef, 0);
  WalkLeft = actions->AddRef(WalkLeftRef, 0);
  WalkRight = actions->AddRef(WalkRightRef, 0);
  Happy = actions->AddRef(HappyRef, 1);
  Surprise = actions->AddRef(SurpriseRef, 1);
  Sad = actions->AddRef(SadRef, 1);
  Neutral = actions->AddRef(NeutralRef, 1);
  Nod = actions->AddRef(NodRef, 1);
  HeadShake = actions->AddRef(HeadShakeRef, 1);
  RunRight = actions->AddRef(RunRightRef, 0);
  TrackMovement = actions->GetTrack(0);
  TrackEmotion = actions->GetTrack(1);
  // Copies the handles, so it must follow the AddRef calls that fill them.
  emotionAni = {Nod, HeadShake, Happy};
  isInitialized = true;
  return actions.get();
}

}  // namespace Pelkin
