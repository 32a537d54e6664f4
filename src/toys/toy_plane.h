#pragma once
// The plane: a toy plane on a stand. An animal that climbs in by itself sits in the parked plane
// for five seconds; one the player put in, or a sitter the player taps, flies: the plane lifts
// and bobs on its stand with its propeller turning and music notes trailing, for ten seconds from
// the start. Later taps only show the touch effect.
//
// The plane's own skeleton (skeletonObject) plays skeletonPlaneIdle parked and
// skeletonPlaneEquiped in flight (the propeller spinning); the keyframe animator lifts and bobs
// the whole plane on its stand.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace eng {
class KeyframeAnimator;
class ParticleEmitter;
class SkeletonAnimation;
}  // namespace eng

namespace Pelkin {

class SkeletonAnimationsController;

class ToyPlane : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyPlane"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // --- Template values ---
  float timeInToySelf = 5;      // a stay in the parked plane
  float timeInToyDragged = 10;  // a flight
  eng::Ref<eng::KeyframeAnimator> animator;  // the plane's flight on its stand
  std::string planeEquiped = "fly";          // its flying state; "empty" is parked
  eng::Ref<eng::ParticleEmitter> fxNote1, fxNote2;
  eng::Ref<eng::SkeletonAnimation> skeletonObject;  // the plane's own skeleton
  std::string skeletonPlaneIdle = "Idle", skeletonPlaneEquiped = "Fly";

  bool flying = false;
  // Built on Awake over skeletonObject.
  std::unique_ptr<SkeletonAnimationsController> animController;

  ToyPlane();
  ~ToyPlane() override;
  void Awake() override;
  void Start() override;
  void BeginEquip(eng::GameObject& obj) override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void EndRemove() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;

 private:
  // Loops one of the plane's own animations on its skeleton's track 0.
  void PlayOwn(const std::string& animation);
};

}  // namespace Pelkin
