#pragma once
// A skeleton drawn on the user-interface canvas, standing on the bottom centre of its rectangle:
// `pixelsPerUnit` screen pixels (before canvas scales) for one unit of skeleton space. It is drawn
// in its setup pose (or whatever pose the owner gives the skeleton); nothing animates it.
#include <memory>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/ui/graphic.h"

namespace eng {

class SkeletonGraphic : public Graphic {
 public:
  const char* TypeName() const override { return "SkeletonGraphic"; }
  void DescribeFields(FieldSink& out) const override;

  std::string skeletonData;  // asset path ("skeletons/animal.json")
  float pixelsPerUnit = 100;

  // Builds the skeleton from skeletonData unless it already has one.
  void Initialize();
  Skeleton* skeleton() const { return skeleton_.get(); }

  void Draw(Rect rect, float alpha) override;

 private:
  std::shared_ptr<Skeleton> skeleton_;
};

}  // namespace eng
