#pragma once
// A skeleton drawn in the world at its object: holds a Skeleton and the AnimationState that poses
// it, advances them every frame by the frame time times timeScale, and draws each slot's
// attachment back to front as a picture on its bone, tinted by the slot's colour. Skeleton space
// maps onto the object's transform (one skeleton unit is one local unit of the object).
#include <memory>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/render_pipeline.h"

namespace eng {

class SkeletonAnimation : public WorldRenderer {
 public:
  const char* TypeName() const override { return "SkeletonAnimation"; }
  void DescribeFields(FieldSink& out) const override;

  // Configuration, read by Initialize.
  std::string skeletonData;      // asset path ("skeletons/animal.json")
  std::string initialSkin;       // "" keeps the default skin
  std::string initialAnimation;  // "" starts with nothing playing
  bool loop = true;              // of the initial animation
  float timeScale = 1;           // speed of this skeleton on top of the state's own

  // Builds the skeleton and its state from `skeletonData` (shared data, read once per file). Does
  // nothing when already initialised, unless `overwrite`. Runs on Awake when skeletonData is set.
  void Initialize(bool overwrite = false);
  // Uses the given skeleton instance (from a pool made ahead) with a new state for its data.
  void Initialize(std::shared_ptr<Skeleton> skeleton);
  bool valid() const { return skeleton_ != nullptr; }

  // Null until initialised.
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }

  // Advances the state by dt seconds (times timeScale), poses the skeleton and updates its world
  // transforms. Update does this with the frame time.
  void Advance(float dt);
  // The rectangle, in skeleton space, around every picture the current pose shows (pictures
  // whole, transparent margins included). False when nothing is shown.
  bool Bounds(Vec2& min, Vec2& max) const;

  void Awake() override;
  void Update() override;
  void DrawWorld(const Camera& camera) override;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace eng
