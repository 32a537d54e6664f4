#pragma once
// The treadmill: an animal that walks on stands on the still belt; a tap (or being dropped on it)
// starts the belt and each further tap speeds it up, from a walk to a trot, a gallop and a
// smoking sprint, until the tap after top speed throws the animal off to the left and up. A
// running treadmill lets its rider off only at the end of its stay and of a belt cycle, so a
// swipe does not stop it.
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace eng {
class AudioSource;
}

namespace Pelkin {

class ToyTreadmill : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyTreadmill"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kBeltCycle = 0.8f;  // seconds of one belt cycle at time scale 1
  static constexpr float kSmokeEvery = 0.25f;  // seconds between puffs at top speed

  // --- Template values ---
  int clickLimit = 4;
  eng::Ref<eng::GameObject> belt;   // the stripes that run
  eng::Ref<eng::GameObject> rollers[2];

  // --- Run-time state ---
  bool isMaxSpeed = false;
  bool canRemove = false;
  bool running = false;         // the belt runs (RunNormal or RunCrazy)
  float beltTimeScale = 0;      // 0 still, 1 running, 2 crazy
  float beltPhase = 0;          // 0 to 1 over a belt cycle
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
  void Update() override;

  void BeginAnimalAnimation();
  void IncreaseSpeed();
  // The tap after top speed: the rider flies off to the left and up, the toy is free at once.
  void RemoveWithForce();

 private:
  void StopRunSound();
  void SetMovementScale(float s);
  void IgnoreThrown(bool ignore);
  float smokeTimer_ = 0;
};

}  // namespace Pelkin
