/*
 * Keeps a value and a handle size, both clamped to 0..1, and maps them to the screen and back.
 * UpdateVisuals turns the pair into handle anchors; ValueAt turns a pointer position into a value.
 * Presses and drags run through ValueAt into SetValue, which lays the handle out before it calls
 * the listeners. The grab offset stored at the press is shared with the drags that follow.
 */
#include "engine/ui/scrollbar.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {
bool Reversed(Scrollbar::Direction d) {
  // In screen terms (y down) the start of the track is left or top.
  return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::BottomToTop;
}
}  // namespace

void Scrollbar::DescribeFields(FieldSink& out) const {
  out.Add("value", value_);
  out.Add("size", size_);
}

void Scrollbar::SetValue(float v) {
  v = Clamp01(v);
  // An equal value stops here, so a listener that writes the same value back does not start
  // another round.
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(v);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  float along = Reversed(direction) ? 1 - value_ : value_;
  // The handle start moves over the part of the track it does not cover: value 0.5 with size 0.2
  // gives anchors 0.4 to 0.6, value 1 gives 0.8 to 1.
  float lo = along * (1 - size_), hi = lo + size_;
  if (vertical()) {
    h->anchorMin.y = lo;
    h->anchorMax.y = hi;
  } else {
    h->anchorMin.x = lo;
    h->anchorMax.x = hi;
  }
}

float Scrollbar::ValueAt(Vec2 screen) const {
  Rect track = RectTransform::ScreenRectOf(gameObject());
  bool v = vertical();
  float start = v ? track.y : track.x, length = v ? track.h : track.w;
  float travel = length * (1 - size_);
  // A handle as long as its track cannot move; keeping the value also avoids dividing by zero
  // below.
  if (travel <= 0) return value_;
  // Measured from where the handle's centre sits at the start of the track. With a track of 100
  // pixels and size 0.2, travel is 80, and a finger 50 pixels in gives (50 - 10) / 80 = 0.5.
  float centre = (v ? screen.y - grabOffset_.y : screen.x - grabOffset_.x) - start - length * size_ * 0.5f;
  float along = Clamp01(centre / travel);
  return Reversed(direction) ? 1 - along : along;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  grabOffset_ = {0, 0};
  RectTransform* h = handleRect.Get();
  Rect handle = h ? h->ScreenRect() : Rect{};
  if (h && handle.Contains(e.position)) {
    // Holding the handle off-centre must not make it jump, so the distance is kept and the value
    // stays as it is.
    grabOffset_ = e.position - handle.Center();
    return;
  }
  SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(const PointerEvent& e) {
  if (interactable) SetValue(ValueAt(e.position));
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (interactable) SetValue(ValueAt(e.position));
}

}  // namespace eng
