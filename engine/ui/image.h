#pragma once
// A picture or a solid rectangle on a canvas. `sprite` is an asset path ("art/ui/button_play.svg");
// empty draws a solid rectangle of `color` (rounded with cornerRadius > 0). With
// FillMethod::Horizontal only the left `fillAmount` (0..1) of the image is shown, for bars.
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal };

  const char* TypeName() const override { return "Image"; }
  void DescribeFields(FieldSink& out) const override;

  std::string sprite;
  // Fit the picture's own aspect inside the rectangle, centred, instead of stretching it.
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  float cornerRadius = 0;  // reference pixels; solid rectangles only

  void Draw(Rect rect, float alpha) override;
  // Where the picture goes inside `rect` (preserveAspect applied).
  Rect PictureRect(Rect rect) const;
};

}  // namespace eng
