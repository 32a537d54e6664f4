#pragma once
// The playing figure drawn at an instrument (xylophone, drums) in place of the animal sitting at
// it, which stays hidden inside the toy. It wears the animal's skin, idles, and while the player
// plays (isInteracting) strikes with one of its playing gestures, once or twice, then idles
// again. A swipe on it sends the animal away from the instrument.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/animals/skeleton_ani.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

namespace Pelkin {

class AnimalBehaviour;
class SkeletonAnimationsController;
class ToyBase;

class FakeAnimal : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "FakeAnimal"; }
  void DescribeFields(eng::FieldSink& out) const override;
  FakeAnimal();
  ~FakeAnimal() override;

  // --- Template values ---
  eng::Ref<eng::Collider2D> myCollider;  // fingers on it reach the figure
  eng::Ref<eng::SkeletonAnimation> skeletonObj;
  eng::Ref<ToyBase> toy;                   // the instrument it plays
  std::vector<std::string> animsRef = {"PlayNear", "PlayBoth", "PlayBob"};  // playing gestures
  std::vector<std::string> idleAnimsRef = {"Idle", "Neutral"};              // track 0 and track 1

  // --- Run-time state ---
  bool isInteracting = false;
  PelkTouchPtr touch;
  eng::TrackEntryPtr trackEntry;  // the gesture playing now
  std::vector<SkeletonAni> anims, idleAnims;
  int repeatCount = 3;
  int repeatCounter = 0;

  // Takes the animal's look and starts idling.
  void ActivateWithData(const AnimalBehaviour& animal);
  // Idles, or starts a gesture while interacting (unless one is playing).
  void Play();
  void OnTouch(const PelkTouchPtr& touch) override;
  void Update() override;
  SkeletonAnimationsController* animController() const { return animController_.get(); }

 private:
  std::unique_ptr<SkeletonAnimationsController> animController_;
};

}  // namespace Pelkin
