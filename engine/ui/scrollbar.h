#pragma once
// A bar whose handle shows and sets a value from 0 to 1 (the scrolled share of a scroll view).
// The object's rectangle is the track; `handleRect`, a child of it, is laid out along the track by
// setting its anchors on that axis: it covers `size` (0..1) of the track, at the start for value 0
// and at the end for value 1, as `direction` orders them. Dragging anywhere on the bar moves the
// handle with the finger (a press outside the handle brings the handle's centre under it first).
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/signal.h"

namespace eng {

class Scrollbar : public Component, public PointerHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  const char* TypeName() const override { return "Scrollbar"; }
  void DescribeFields(FieldSink& out) const override;
  void Awake() override { UpdateVisuals(); }

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool interactable = true;
  // Raised with the new value when it changes, from a drag or from SetValue.
  Signal<float> onValueChanged;

  float value() const { return value_; }
  float size() const { return size_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetSize(float s);
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  // Lays the handle out for the current value and size.
  void UpdateVisuals();

  bool WantsDrag() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  // The value that puts the handle's centre at `screen` less the grab offset.
  float ValueAt(Vec2 screen) const;
  float value_ = 0;
  float size_ = 0.2f;
  Vec2 grabOffset_{0, 0};  // finger minus handle centre at the press, screen pixels
};

}  // namespace eng
