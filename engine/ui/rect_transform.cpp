/*
 * Computes where an object sits on screen by recursing up to the nearest Canvas, or the root, and
 * laying out each level inside the frame returned from above. FrameOf drives the recursion and
 * LayoutIn does one step. Nothing is cached, so a query reflects the fields as they are now.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec3 V3(Vec2 v) { return {v.x, v.y, 0}; }
}  // namespace

Rect RectTransform::Frame::ToRect() const {
  Rect r{origin.x, origin.y, size.x * scale.x, size.y * scale.y};
  // A negative scale or size mirrors the rectangle; keep it well-formed.
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  return r;
}

void RectTransform::DescribeFields(FieldSink& out) const {
  out.Add("anchorMin", V3(anchorMin));
  out.Add("anchorMax", V3(anchorMax));
  out.Add("pivot", V3(pivot));
  out.Add("anchoredPosition", V3(anchoredPosition));
  out.Add("sizeDelta", V3(sizeDelta));
}

Rect RectTransform::ScreenRect() const { return FrameOf(gameObject()).ToRect(); }

Vec2 RectTransform::Size() const { return FrameOf(gameObject()).size; }

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::SetSize(Vec2 size) {
  const GameObject& o = gameObject();
  Vec2 parentSize = o.parent() ? FrameOf(*o.parent()).size : ScreenFrame().size;
  // A width of 300 between anchors 0 and 1 of a 400-wide parent needs a sizeDelta of -100.
  sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

RectTransform* RectTransform::Of(GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform::Frame RectTransform::ScreenFrame() {
  return {{0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}, {1, 1}};
}

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
  // Checked before the parent, so a nested canvas also starts over from the whole screen.
  if (object.GetComponent<Canvas>()) return ScreenFrame();
  Frame parent = object.parent() ? FrameOf(*object.parent()) : ScreenFrame();
  return LayoutIn(object, parent);
}

RectTransform::Frame RectTransform::LayoutIn(const GameObject& object, const Frame& parent) {
  Vec3 ls = object.transform().localScale();
  Vec2 scale = Mul(parent.scale, {ls.x, ls.y});
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) {
    // The parent's rectangle, scaled about its centre.
    Vec2 centre = parent.origin + Mul(parent.size, parent.scale) * 0.5f;
    // A 200-wide parent at 0 with a local scale of 0.5 gives 50..150, while size stays 200.
    return {centre - Mul(parent.size, scale) * 0.5f, parent.size, scale};
  }
  Vec2 aMin = Mul(rt->anchorMin, parent.size);
  Vec2 aMax = Mul(rt->anchorMax, parent.size);
  Vec2 span = aMax - aMin;
  Vec2 size = span + rt->sizeDelta;
  Vec2 pivotLocal = aMin + Mul(span, rt->pivot) + rt->anchoredPosition;  // parent units
  // The pivot is placed with the parent's scale and the size with the object's own, so scaling
  // leaves the pivot in place. Anchors and pivot at 0.5 and size 100 in a 1920-wide parent put the
  // pivot at 960 and the left edge at 910.
  Vec2 pivotScreen = parent.origin + Mul(pivotLocal, parent.scale);
  return {pivotScreen - Mul(Mul(size, rt->pivot), scale), size, scale};
}

}  // namespace eng
