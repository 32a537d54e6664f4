#pragma once
// The treadmill: an animal that walks on stands on the still belt; a tap (or being dropped on it)
// starts the belt and each further tap speeds it up, from a walk to a trot, a gallop and a
// smoking sprint, until the tap after top speed throws the animal off to the left and up. A
// running treadmill lets its rider off only at the end of its stay and of a belt cycle, so a
// swipe does not stop it.
//
// The machine's own skeleton plays through animList: Idle standing, RunNormal with the belt
// running (its track's time scale is the belt's speed), RunCrazy at top speed; a running belt's
// cycle ends when that skeleton completes an animation.
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace eng {
class AudioSource;
}

namespace Pelkin {

class AnimationListTreadmill;
class SkeletonAnimationsController;

class ToyTreadmill : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyTreadmill"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kSmokeEvery = 0.25f;  // seconds between puffs at top speed

  // --- Template values ---
  int clickLimit = 4;
  eng::Ref<AnimationListTreadmill> animList;  // the machine's own animations and skeleton

  // --- Run-time state ---
  bool isMaxSpeed = false;
  bool canRemove = false;
  bool running = false;         // the belt runs (RunNormal or RunCrazy)
  SkeletonAnimationsController* animController = nullptr;  // animList's, built on Start
  bool smoking = false;
  eng::Ref<eng::AudioSource> treadmillIdle;  // the running loop
  eng::Ref<AnimalBehaviour> thrownAnimal;    // thrown off and not yet up again

  void BeginEquip(eng::GameObject& obj) override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void BeginRemove() override;
  void EndRemove() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;
  void Start() override;
  void Update() override;

  // The belt's speed: its movement track's time scale while it runs, 0 while it stands.
  float beltTimeScale() const;
  void BeginAnimalAnimation();
  void IncreaseSpeed();
  // The tap after top speed: the rider flies off to the left and up, the toy is free at once.
  void RemoveWithForce();

 private:
  void StopRunSound();
  void SetMovementScale(float s);
  void SetBeltScale(float s);
  void IgnoreThrown(bool ignore);
  float smokeTimer_ = 0;
};

}  // namespace Pelkin
