#pragma once
// Every animation of an adult animal, which track it plays on, and the pools behaviours pick
// emotions and gestures from. The references and tracks come from AnimalAnimationsTable
// (assets/animals/animations.json); the *Ref fields take the table's values on Awake unless the
// template set them.
#include <string>
#include <vector>

#include "src/animals/animal_animations_table.h"
#include "src/animals/animation_list_base.h"
#include "src/animals/direction.h"
#include "src/animals/skeleton_ani.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class AnimalAnimationsList : public AnimationListBase {
 public:
  const char* TypeName() const override { return "AnimalAnimationsList"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // The skeleton driven; when unset, Init uses the animal's (AnimalBehaviour::skeletonAnimation),
  // else the first one on this object or below.
  eng::Ref<eng::SkeletonAnimation> skeleton;
  // The table read on Awake and Init; null: AnimalAnimationsTable::Get().
  const AnimalAnimationsTable* table = nullptr;

  // Track 0, Movement.
  std::string FawnLeftRef, FawnRightRef, HeadShakeRef, HeadShakeLeftRef, HeadShakeRightRef, IdleRef, IdleLeftRef,
      IdleRightRef, InTheAirRef, LayRef, LookAroundRef, NodRef, NodLeftRef, NodRightRef, SquatRef, WalkRef,
      WalkLeftRef, WalkRightRef, WaveRef, WaveLeftRef, WaveRightRef, GalopRunRef, RunRightRef;
  SkeletonAni FawnLeft, FawnRight, HeadShake, HeadShakeLeft, HeadShakeRight, Idle, IdleLeft, IdleRight, InTheAir,
      Lay, LookAround, Nod, NodLeft, NodRight, Squat, Walk, WalkLeft, WalkRight, Wave, WaveLeft, WaveRight,
      GalopRun, RunRight;
  // Track 1, Emotion.
  std::string ChewRef, EyesCloseRef, HappyRef, InLoveRef, NeutralRef, SadRef, SurpriseRef, TalkRef, ToungeOutRef,
      TongueEyesRef;
  SkeletonAni Chew, EyesClose, Happy, InLove, Neutral, Sad, Surprise, Talk, ToungeOut, TongueEyes;
  // Track 2, Eat.
  std::string EatStartRef, EatRef, EatEndRef;
  SkeletonAni EatStart, Eat, EatEnd;

  // Records of tracks 0, 1 and 2 (owned by the controller); null before Init or without a skeleton.
  SkeletonTrack* TrackMovement = nullptr;
  SkeletonTrack* TrackEmotion = nullptr;
  SkeletonTrack* TrackEat = nullptr;
  // Above the three tracks: keeps a left-facing animal mirrored between left-facing animations.
  static constexpr int kFacingTrack = 3;

  std::vector<SkeletonAni> actionClickEmotions, actionOnCollisionEmotions, actionCommunicationEmotions,
      directionRightAnim, directionLeftAnim, directionRightResponse, directionLeftResponse;

  void Awake() override;
  SkeletonAnimationsController* Init() override;

  // A gesture facing `dir`, drawn uniformly from its pool; null for any other value (or an empty pool).
  const SkeletonAni* GetAnimByDirection(Direction dir) const;
  const SkeletonAni* GetResponseAnimByDirection(Direction dir) const;

 private:
  eng::SkeletonAnimation* FindSkeleton() const;
  const AnimalAnimationsTable& Table() const { return table ? *table : AnimalAnimationsTable::Get(); }
};

}  // namespace Pelkin
