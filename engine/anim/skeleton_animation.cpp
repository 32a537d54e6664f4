/*
 * Runs one skeleton as a component: builds it with its animation state, moves both forward each
 * frame and draws the result through the camera. Initialize gathers the data and hands a new
 * Skeleton to the overload that installs it, then applies the configured skin and animation. From
 * then on Update feeds Advance, and DrawWorld and Bounds read the pose it left. Without a skeleton
 * these methods return early.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_draw.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/screen.h"

namespace eng {

void SkeletonAnimation::DescribeFields(FieldSink& out) const {
  out.Add("skeletonData", std::string_view(skeletonData));
  out.Add("timeScale", timeScale);
  if (!skeleton_) return;
  const Skin* skin = skeleton_->skin();
  out.Add("skin", std::string_view(skin ? skin->name() : skeleton_->data().defaultSkin.name()));
  const TrackEntry* movement = state_->GetCurrent(0);
  out.Add("animation", std::string_view(movement ? movement->animationName() : std::string()));
  out.Add("flipX", skeleton_->flipX());
}

void SkeletonAnimation::Awake() {
  if (!skeletonData.empty()) Initialize(false);
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  std::shared_ptr<const SkeletonData> data;
  if (skeletonData.empty()) {
    Log::Error("SkeletonAnimation on '" + gameObject().Path() + "' has no skeletonData; drawing a placeholder instead");
    data = SkeletonLoader::Placeholder("");
  } else {
    data = SkeletonLoader::Load(skeletonData);
  }
  Initialize(std::make_shared<Skeleton>(std::move(data)));
  // Skin before setup pose, since the reset resolves the setup attachments in whichever skin is
  // current; the animation then poses over both.
  if (!initialSkin.empty()) {
    skeleton_->SetSkin(initialSkin);
    skeleton_->SetSlotsToSetupPose();
  }
  if (!initialAnimation.empty()) state_->SetAnimation(0, initialAnimation, loop);
  // A zero step moves no time but applies the first pose, so the initial animation shows before
  // the first Update.
  Advance(0);
}

void SkeletonAnimation::Initialize(std::shared_ptr<Skeleton> skeleton) {
  if (!skeleton) return;
  skeleton_ = std::move(skeleton);
  skeletonData = skeleton_->data().name;
  // Replaces any earlier state, so pointers taken from state() before this call dangle.
  state_ = std::make_unique<AnimationState>(skeleton_->sharedData());
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
  if (!skeleton_) return;
  state_->Update(dt * timeScale);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime); }

bool SkeletonAnimation::Bounds(Vec2& min, Vec2& max) const {
  if (!skeleton_) return false;
  skeleton_->UpdateWorldTransform();
  bool any = false;
  // Inverted limits, so the first corner sets both; the caller gets them back unchanged when every
  // slot is skipped.
  min = {1e30f, 1e30f};
  max = {-1e30f, -1e30f};
  for (const Slot& slot : skeleton_->slots()) {
    const Attachment* a = slot.attachment;
    if (!a || (skeleton_->color * slot.color).a <= 0) continue;
    const Bone& bone = skeleton_->bones()[static_cast<size_t>(slot.bone)];
    for (Vec2 p : a->Corners()) {
      p = bone.LocalToWorld(p);
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      any = true;
    }
  }
  return any;
}

void SkeletonAnimation::DrawWorld(const Camera& camera) {
  if (!skeleton_ || skeleton_->color.a <= 0) return;
  // Pose changes made outside Advance (skin, setup pose) show too.
  skeleton_->UpdateWorldTransform();
  // The object's transform as a 2D affine map of the world's x and y.
  const Transform& t = transform();
  Vec3 o = t.LocalToWorld({0, 0, 0});
  // Subtracting the origin leaves pure directions: for an unrotated, unscaled object at (5, 2, 0),
  // (1, 0, 0) maps to (6, 2, 0), so ax is (1, 0, 0).
  Vec3 ax = t.LocalToWorld({1, 0, 0}) - o, ay = t.LocalToWorld({0, 1, 0}) - o;
  auto toScreen = [&](Vec2 p) { return camera.WorldToScreen(o + ax * p.x + ay * p.y); };

  DrawSkeleton(*skeleton_, Color::White(), toScreen);
}

}  // namespace eng
