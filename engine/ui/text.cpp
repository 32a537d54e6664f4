/*
 * Draws a label with a tinted copy of its style, stepping the font size down until the measured
 * text fits; the last fitted size is cached, so an unchanged label is not measured again.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace eng {

void Text::DescribeFields(FieldSink& out) const {
  Graphic::DescribeFields(out);
  out.Add("text", text);
}

void Text::Draw(Rect rect, float alpha) {
  if (text.empty()) return;
  Color tint = DrawColor(alpha);
  TextStyle s = style;
  s.color = style.color * tint;
  s.outline = style.outline * tint;
  // An outline can still show when the fill is fully transparent, so both must be invisible to
  // skip drawing.
  if (s.color.a <= 0 && s.outline.a <= 0) return;
  if (shrinkToFit) s.size = FittedSize({rect.w, rect.h});
  eng::Draw::Text(text, rect, s);
}

Vec2 Text::PreferredSize(float wrapWidth) const { return eng::Draw::MeasureText(text, style, wrapWidth); }

bool Text::Fits(Vec2 box, float fontSize) const {
  TextStyle s = style;
  s.size = fontSize;
  // Width 0 measures without wrapping.
  const Vec2 need = eng::Draw::MeasureText(text, s, style.wrap ? box.x : 0);
  if (need.x == 0 && need.y == 0) return true;  // nothing measurable (no font): nothing to shrink
  // Wrapped lines never pass the width, so wrapped text must fit the height; one line the width.
  return style.wrap ? need.y <= box.y + 0.5f : need.x <= box.x + 0.5f;
}

float Text::FittedSize(Vec2 box) const {
  if (fit_.text == text && fit_.box.x == box.x && fit_.box.y == box.y && fit_.size == style.size &&
      fit_.wrap == style.wrap)
    return fit_.fitted;
  float size = style.size;
  const float least = style.size * kMinShrink;
  // Each step cuts 8%, stopping at the floor even if the text still overflows: size 40 tries 36.8,
  // then about 33.9, and never goes below 20. An empty box keeps the full size.
  if (!text.empty() && box.x > 0 && box.y > 0)
    while (size > least && !Fits(box, size)) size = std::max(least, size * 0.92f);
  fit_ = {text, box, style.size, style.wrap, size};
  return size;
}

}  // namespace eng
