#pragma once
// A skeleton drawn on a canvas in a pose that does not move (the setup pose by default): a picture
// of an animal made from its parts, fitted into the element's rectangle (aspect kept, centred).
// The fit is worked out from the attachments' corners each time the skeleton is set.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

class Skeleton;

class SkeletonImage : public Graphic {
 public:
  const char* TypeName() const override { return "SkeletonImage"; }
  void DescribeFields(FieldSink& out) const override;

  // Loads `asset` (shared with every other user), shows `skin` in the setup pose. A missing file or
  // skin is logged by the loader and draws its placeholder.
  void Set(const std::string& asset, const std::string& skin);
  const Skeleton* skeleton() const { return skeleton_.get(); }

  void Draw(Rect rect, float alpha) override;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::string skin_;
  Rect bounds_;  // skeleton space, y up
};

}  // namespace eng
