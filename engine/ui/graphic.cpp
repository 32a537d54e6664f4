/*
 * Supplies the described fields, the screen rectangle and the final colour that subclasses such as
 * Image draw with.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Graphic::DescribeFields(FieldSink& out) const {
  out.Add("color", Vec3{color.r, color.g, color.b});
  out.Add("alpha", color.a);
  out.Add("raycastTarget", raycastTarget);
}

Rect Graphic::ScreenRect() const { return RectTransform::ScreenRectOf(gameObject()); }

Color Graphic::DrawColor(float alpha) const {
  Color c = color * stateTint_;
  // Fades opacity only, so the tinted red, green and blue stay as they are.
  c.a *= alpha;
  return c;
}

}  // namespace eng
