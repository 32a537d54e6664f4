/*
 * Shows a still skeleton as a picture fitted into the element's rectangle. Set loads and poses it
 * and measures the box around its attachments; Draw scales and centres that box and emits one quad
 * per visible slot. The box and the bone transforms are computed only in Set, so a pose changed
 * afterwards is not measured again.
 */
#include "engine/ui/skeleton_image.h"

#include <algorithm>
#include <array>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/field_sink.h"
#include "engine/render/draw.h"

namespace eng {

void SkeletonImage::DescribeFields(FieldSink& out) const {
  Graphic::DescribeFields(out);
  out.Add("skin", skin_);
}

void SkeletonImage::Set(const std::string& asset, const std::string& skin) {
  skeleton_ = std::make_shared<Skeleton>(SkeletonLoader::Load(asset));
  skin_ = skin;
  skeleton_->SetSkin(skin);
  skeleton_->SetToSetupPose();
  // Must come before the measuring loop, which places corners with the bones' world transforms.
  skeleton_->UpdateWorldTransform();
  // Inverted limits: the first corner replaces all four, and if no slot has an attachment max
  // stays below min, which the check after the loop detects.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Slot& slot : skeleton_->slots()) {
    if (!slot.attachment) continue;
    const Bone& bone = skeleton_->bones()[static_cast<size_t>(slot.bone)];
    for (Vec2 p : slot.attachment->Corners()) {
      p = bone.LocalToWorld(p);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  // An empty or flat box becomes a unit square, so Draw never divides by a zero width or height.
  bounds_ = maxX > minX && maxY > minY ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{0, 0, 1, 1};
}

void SkeletonImage::Draw(Rect rect, float alpha) {
  if (!skeleton_ || rect.w <= 0 || rect.h <= 0) return;
  const Color tint = DrawColor(alpha);
  if (tint.a <= 0) return;
  const float s = std::min(rect.w / bounds_.w, rect.h / bounds_.h);
  // Centred; skeleton y up becomes screen y down.
  const float ox = rect.x + (rect.w - bounds_.w * s) / 2 - bounds_.x * s;
  // Screen position of skeleton y = 0. With bounds y 0 to 2, s = 50 and a rectangle from 100 to
  // 200, oy is 100 + (100 + 100) / 2 = 200, so the feet land on 200 and the top on 100.
  const float oy = rect.y + (rect.h + bounds_.h * s) / 2 + bounds_.y * s;
  for (const Slot& slot : skeleton_->slots()) {
    const Attachment* a = slot.attachment;
    if (!a) continue;
    const Color c = tint * skeleton_->color * slot.color;
    if (c.a <= 0) continue;
    const Bone& bone = skeleton_->bones()[static_cast<size_t>(slot.bone)];
    std::array<Vec2, 4> q = a->Corners();
    for (Vec2& p : q) {
      p = bone.LocalToWorld(p);
      p = {ox + p.x * s, oy - p.y * s};
    }
    Draw::ImageQuad(a->picture, q, c);
  }
}

}  // namespace eng
