#pragma once
// A text on a canvas, laid out in its rectangle by `style` (alignment, wrapping). The text colour
// is style.color multiplied by the Graphic colour (white by default) and the state tint, so colour
// tweens and button tints work on texts as on images. A text too long for its rectangle is drawn
// smaller (shrinkToFit): one line fits the width, wrapped text the height, so the longest
// translation of a label stays inside its button.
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
  bool shrinkToFit = true;
  static constexpr float kMinShrink = 0.5f;  // never below half of style.size

  void Draw(Rect rect, float alpha) override;
  // Size the text takes with its style, wrapped at `wrapWidth` if > 0.
  Vec2 PreferredSize(float wrapWidth = 0) const;
  // The font size the text is drawn at in a rectangle of `box` (style.size when it fits).
  float FittedSize(Vec2 box) const;
  // Whether the text at `fontSize` fits `box` the way shrinking measures it.
  bool Fits(Vec2 box, float fontSize) const;

 private:
  struct Fit {
    std::string text;
    Vec2 box{-1, -1};
    float size = 0;
    bool wrap = false;
    float fitted = 0;
  };
  mutable Fit fit_;  // the last answer of FittedSize: texts rarely change
};

}  // namespace eng
