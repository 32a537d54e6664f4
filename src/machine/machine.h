#pragma once
// The matching machine: two pods that each take a grown animal, a window that shows at once what
// the pair would make (an egg of a kind the player lacks) or a wrong sign, and a start button that
// runs the machine for `workingTime` seconds, after which both animals walk out and an egg of the
// new kind is placed in the room. A run is stored ("MatchingMachineActive", "MatchingAnimal1/2")
// and resumed after a relaunch; a stored run that cannot be resumed is cancelled with a log line.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/animals/animal_types.h"
#include "src/animals/skeleton_ani.h"
#include "src/input/touch_receiver.h"
#include "src/machine/machine_results.h"

namespace eng {
class GameObject;
class SkeletonAnimation;
}  // namespace eng

namespace Pelkin {

class AnimalBehaviour;
class PopupMatchingHint;
class SkeletonAnimationsController;
class Timer;

class Machine : public eng::Component, public TouchReceiver {
 public:
  Machine();
  ~Machine() override;
  const char* TypeName() const override { return "Machine"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // The pods: objects named "pod1_snap" and "pod2_snap", tagged "MachinePod", each with a 2D box
  // collider that is the drop target while the pod is free.
  eng::Ref<eng::GameObject> pod1Snap, pod2Snap;
  eng::Ref<AnimalBehaviour> animal1, animal2;  // the animal in each pod, or none

  MachineResults result = MachineResults::Waiting;
  AnimalTypes matchingResult = AnimalTypes::None;  // what the pair in the pods makes
  bool working = false;                            // a match is running
  float workingTime = 2;                           // seconds a run takes
  float workingTimer = 0;

  eng::Ref<eng::SkeletonAnimation> machineSkeletonObj;
  std::string machineIdle = "idle", machineIdleQuestionMark = "idle_question", machineCorrect = "correct",
              machineWrong = "wrong", machineProcessing = "processing";
  SkeletonAni machineIdleAni, machineIdleQuestionMarkAni, machineCorrectAni, machineWrongAni, machineProcessingAni;
  static constexpr const char* kEggsSlot = "eggs";  // its attachments are named by kind names

  eng::Ref<Timer> timer;                      // the countdown display; hidden (a run is short)
  eng::Ref<eng::GameObject> transformClouds;  // the puffs shown while a run works
  eng::Ref<PopupMatchingHint> matchingHint;

  bool isPod1Ocupied() const;
  bool isPod2Ocupied() const;
  eng::Vec3 getPod1Pos() const;
  eng::Vec3 getPod2Pos() const;
  // Puts the animal inside the pod (it enters InPod), judges the pair, turns the pod's drop target
  // off and remembers the pod in the animal.
  void putAnimalInPod1(AnimalBehaviour& a);
  void putAnimalInPod2(AnimalBehaviour& a);
  // The start button: runs a Correct pair (never twice); otherwise asks the hint panel for a hint.
  void BeginMatching();
  // Idle, or idle with a question mark when only an optional hint is possible; nothing while a run
  // works or a pair's verdict shows.
  void SetMachineIdleAnim();
  // A tap on the machine's body asks the hint panel for a hint.
  void OnTouch(const PelkTouchPtr& touch) override;

  SkeletonAnimationsController* animator() const { return animator_.get(); }

  void Start() override;
  void Update() override;

 private:
  void PutInPod(AnimalBehaviour& a, eng::GameObject* pod);
  // World size of the space inside a pod (none when it has no drop area).
  static eng::Vec2 PodInside(const eng::GameObject* pod);
  void EvaluatePair();
  void StartRun();
  void FinishRun();
  // Ends a stored or running match that cannot complete: the animals still there walk out.
  void CancelRun(const std::string& why);
  // Lets the animal go: pod free again, touches back on, physics back on, walking.
  void ReleaseAnimal(eng::Ref<AnimalBehaviour>& slot, eng::GameObject* pod);
  void ReleasePod(eng::Ref<AnimalBehaviour>& slot, eng::GameObject* pod);
  void SetAnimalTouch(AnimalBehaviour* a, bool on);
  void ShowEgg(AnimalTypes kind);
  void CreateEgg(AnimalTypes kind);
  void PlayLoop(const SkeletonAni& ani);

  std::unique_ptr<SkeletonAnimationsController> animator_;
};

}  // namespace Pelkin
