#pragma once
// The matching machine. For now it holds what its countdown's tap, the skip popup and the room's
// drop rule need: whether a match is running, its countdown display, and its two pods, into which
// the player drops adults. The matching itself (judging the pair, the run and its animations) is
// built on these.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class AnimalBehaviour;
class Timer;

class Machine : public eng::Component {
 public:
  const char* TypeName() const override { return "Machine"; }
  void DescribeFields(eng::FieldSink& out) const override;

  bool working = false;   // a match is running
  eng::Ref<Timer> timer;  // the countdown display of a run
  // The pods: objects named "pod1_snap" and "pod2_snap", tagged "MachinePod", each with a 2D box
  // collider that is the drop target while the pod is free.
  eng::Ref<eng::GameObject> pod1Snap, pod2Snap;
  eng::Ref<AnimalBehaviour> animal1, animal2;  // the animal in each pod, or none

  bool isPod1Ocupied() const;
  bool isPod2Ocupied() const;
  eng::Vec3 getPod1Pos() const;
  eng::Vec3 getPod2Pos() const;
  // Puts the animal inside the pod (it enters InPod), turns the pod's drop target off and
  // remembers the pod in the animal.
  void putAnimalInPod1(AnimalBehaviour& a);
  void putAnimalInPod2(AnimalBehaviour& a);

 private:
  void PutInPod(AnimalBehaviour& a, eng::GameObject* pod);
};

}  // namespace Pelkin
