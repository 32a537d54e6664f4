/*
 * Loads a skeleton once and draws it standing on the bottom centre of the element's rectangle.
 * Until Initialize has run, Draw shows nothing.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/anim/skeleton_draw.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/field_sink.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void SkeletonGraphic::DescribeFields(FieldSink& out) const {
  Graphic::DescribeFields(out);
  out.Add("skeletonData", std::string_view(skeletonData));
  if (const Skin* skin = skeleton_ ? skeleton_->skin() : nullptr) out.Add("skin", std::string_view(skin->name()));
}

void SkeletonGraphic::Initialize() {
  // Later calls keep the existing skeleton, even if skeletonData has changed since.
  if (skeleton_) return;
  skeleton_ = std::make_shared<Skeleton>(SkeletonLoader::Load(skeletonData));
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Draw(Rect rect, float alpha) {
  if (!skeleton_) return;
  // The owner may have posed the bones since the last frame, so world transforms are refreshed
  // before drawing.
  skeleton_->UpdateWorldTransform();
  // The frame's scale carries the canvas's and the parents' scales (a popup growing in).
  const Vec2 origin{rect.x + rect.w / 2, rect.y + rect.h};
  // One factor, taken from the vertical scale, serves both axes, so an uneven scale does not
  // distort the figure.
  const float s = pixelsPerUnit * RectTransform::FrameOf(gameObject()).scale.y;
  DrawSkeleton(*skeleton_, DrawColor(alpha), [&](Vec2 p) { return Vec2{origin.x + p.x * s, origin.y - p.y * s}; });
}

}  // namespace eng
