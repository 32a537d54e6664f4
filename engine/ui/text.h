#pragma once
// A text on a canvas, laid out in its rectangle by `style` (alignment, wrapping). The text colour
// is style.color multiplied by the Graphic colour (white by default) and the state tint, so colour
// tweens and button tints work on texts as on images.
#include <string>

#include "engine/render/draw.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  const char* TypeName() const override { return "Text"; }
  void DescribeFields(FieldSink& out) const override;

  std::string text;  // UTF-8; newlines break lines
  TextStyle style;

  void Draw(Rect rect, float alpha) override;
  // Size the text takes with its style, wrapped at `wrapWidth` if > 0.
  Vec2 PreferredSize(float wrapWidth = 0) const;
};

}  // namespace eng
