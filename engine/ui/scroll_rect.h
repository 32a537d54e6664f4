#pragma once
// A scroll view: `content` (a RectTransform, usually a child of the viewport) is dragged inside
// `viewport` (this object's own rectangle when empty; give it a RectMask to clip the content).
// Only the enabled axes move. Positions are the content's anchoredPosition, in its parent's units;
// velocity is in those units per second.
//
//   movementType  Unrestricted: anything goes. Clamped: the content never leaves the viewport's
//                 edges. Elastic: a drag may pull past an edge with growing resistance; on release
//                 the content springs back in about `elasticity` seconds.
//   inertia       after a drag the content keeps moving and slows down: its speed is multiplied by
//                 decelerationRate every second (0.135: it keeps 13.5% after one second); below
//                 1 unit per second it stops. A finger landing on the view stops it at once.
//   wheel         scrollSensitivity reference pixels per notch, clamped to the edges.
//
// Normalised positions: horizontal 0 shows the left end and 1 the right end; vertical 1 shows the
// top and 0 the bottom. Content smaller than the viewport stays where its pivot puts it. Scrollbars,
// when set, follow the position (value and handle size) and move it when dragged.
// Drags are taken one finger at a time; a second finger is ignored until the first lifts.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/signal.h"

namespace eng {

class ScrollRect : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  const char* TypeName() const override { return "ScrollRect"; }
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 60;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  // Raised with the normalised position at the end of a frame in which the content moved.
  Signal<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return Normalized(0); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  struct Geometry {
    Rect view;           // screen
    Rect content;        // screen
    Vec2 parentScale;    // screen pixels per unit of the content's parent
  };
  bool Measure(Geometry& g) const;
  // Screen pixels that bring the content, moved by `move` screen pixels, back to the edges.
  Vec2 Offset(const Geometry& g, Vec2 move) const;
  Vec2 ToLocal(const Geometry& g, Vec2 screen) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
  void SetContentPosition(Vec2 p);
  void UpdateScrollbars();
  void BindScrollbars();

  bool dragging_ = false;
  int dragFinger_ = 0;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 prevPosition_;
  bool hasPrev_ = false;
  int hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> hListened_, vListened_;
};

}  // namespace eng
