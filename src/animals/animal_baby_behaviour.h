#pragma once
// Carries an animal through its first two stages. As an Egg it shows a real-time hatch countdown
// (a Timer above it); when that ends the egg jumps and waits for taps, cracking a little more with
// each counted tap, and hatches into a Newborn. A newborn drinks from the milk bottle, naps between
// meals and, once it has drunk enough, asks to grow up: a tap replaces it by an adult
// (AnimalBehaviour, template World::templateAnimal). Two skeletons, the egg's and the newborn's,
// of which one shows. Progress is stored under the animal's id, so it survives restarts:
// "babyType", "babyState", "babyStatus", "tapToHatchCounter", "feedToGrowCounter" + id, and the
// countdown under "Egg", "EggHatching" and "EggStart" + id.
#include <memory>
#include <string>

#include "engine/anim/track_entry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/animals/animal_baby_eat_state.h"
#include "src/animals/animal_baby_state.h"
#include "src/animals/animal_baby_status.h"
#include "src/animals/animal_types.h"
#include "src/animals/skeleton_ani.h"
#include "src/input/touch_receiver.h"

namespace eng {
class SkeletonAnimation;
}

namespace Pelkin {

class MindBubble;
class SkeletonAnimationsController;
class Timer;

class AnimalBabyBehaviour : public eng::Component, public TouchReceiver {
 public:
  AnimalBabyBehaviour();
  ~AnimalBabyBehaviour() override;
  const char* TypeName() const override { return "AnimalBabyBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override;

  AnimalData data;         // the animal's record
  bool hasRecord = false;  // false: the component makes a cat egg record when it starts
  AnimalLifeTypes type = AnimalLifeTypes::Egg;  // the stage this component shows

  AnimalBabyState state = AnimalBabyState::CanInteract;
  AnimalBabyStatus status = AnimalBabyStatus::Idle;
  AnimalBabyEatState eatState = AnimalBabyEatState::Hungry;

  eng::Ref<Timer> timer;  // the hatch countdown display
  eng::Ref<MindBubble> mindBubble;  // the thought bubble, placed above the presentation while it shows
  eng::Vec3 timerOffset{0, 1.95f, -0.2f};  // its place, local to this object (above the egg)

  // Template values (assets/animals/baby_tunables.json).
  int tapToHatchCount = 4;
  int feedToGrowCount = 3;
  float minSleepTime = 8, maxSleepTime = 14;  // seconds
  float affectionTime = 3;                    // seconds of greeting after hatching
  float tapCooldownTime = 0.5f;               // seconds a counted tap blocks the next

  int tapToHatchCounter = 0;      // counted taps on the ready egg
  float tapToHatchCooldown = 0;   // seconds until a tap counts again
  int feedToGrowCounter = 0;      // bottle meals given
  float eatStateTimer = 0;        // seconds left in the current meal phase or nap
  float affectionTimer = 0;
  float scale = 0;                // appearance scale: pops from 0 to 1 in a quarter second

  // Egg presentation.
  eng::Ref<eng::SkeletonAnimation> eggSkeleton;
  std::string eggIdle = "wait", eggHatch = "jump";  // animation names in the egg skeleton
  SkeletonAni eggIdleAni, eggHatchAni;
  std::unique_ptr<SkeletonAnimationsController> eggAnimator;
  eng::TrackEntryPtr eggJump;  // the hatch jump playing now

  // Newborn presentation.
  eng::Ref<eng::SkeletonAnimation> newbornSkeleton;
  std::string newbornAwake = "awake", newbornEat = "eat", newbornSleep = "sleep", newbornEatEnd = "eat-end",
              newbornSleepEnd = "sleep-end";
  SkeletonAni newbornAwakeAni, newbornEatAni, newbornSleepAni, newbornEatEndAni, newbornSleepEndAni;
  std::unique_ptr<SkeletonAnimationsController> newbornAnimator;

  eng::Ref<eng::SkeletonAnimation> currentSkeletonObj;  // the presentation in use
  std::string skinName = "default";

  std::string FXStarExplosion = "effects/star_burst.json";  // the hatching burst
  std::string templateFXEgg = "effects/shell_chips.json";   // a tap on the egg, and its appearance

  // The creator hands the record over before the component starts.
  void SetRecord(const AnimalData& d) {
    data = d;
    hasRecord = true;
  }
  // Shows the stage of `d`; also how the component moves on to the next stage.
  void Init(const AnimalData& d);
  void ChangeState(AnimalBabyState s);
  void ChangeStatus(AnimalBabyStatus s);
  void ChangeType(AnimalLifeTypes t);
  // A ready egg counts a tap (with a cool-down) and cracks; a ready newborn grows up.
  void OnTouch(const PelkTouchPtr& touch) override;
  // Makes a newborn ready to grow up at once.
  void NewbornCanGrow();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::string Key(const char* stem) const { return stem + std::to_string(data.id); }
  void UpdateEgg();
  void UpdateNewborn(float dt);
  void ShowCrack();
  void PlaceMindBubble();
  void GrowUp();
  void ShowPresentation(eng::SkeletonAnimation* show);
  void PlayIdle();
};

}  // namespace Pelkin
