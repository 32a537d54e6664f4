/*
 * Draws and measures a string in its style, tinting a copy so the stored style keeps its own
 * colours.
 */
#include "engine/ui/text.h"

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
  // Transparent letters with a visible outline are still drawn.
  if (s.color.a <= 0 && s.outline.a <= 0) return;
  eng::Draw::Text(text, rect, s);
}

Vec2 Text::PreferredSize(float wrapWidth) const { return eng::Draw::MeasureText(text, style, wrapWidth); }

}  // namespace eng
