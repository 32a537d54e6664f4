#pragma once
// Layout of a user-interface element inside its parent's rectangle, in screen convention like
// everything on screen: reference pixels, (0,0) the top-left corner, y growing downwards. So an
// anchor of (0,0) is the parent's top-left, (1,1) its bottom-right, and a positive
// anchoredPosition.y moves the element down.
//
//   anchor reference point = lerp(anchorMin, anchorMax, pivot) of the parent rect
//   size                   = (anchorMax - anchorMin) * parent size + sizeDelta
//   the pivot sits at the reference point + anchoredPosition
//
// The object's Transform localScale scales the rectangle about its pivot, and the scale multiplies
// down the hierarchy (children are laid out in the parent's unscaled units, then scaled with it).
// The Transform's position and rotation are not used on screen: move elements by anchoredPosition.
// A Canvas object always spans the whole reference screen (0,0,1920,1080). An object without a
// RectTransform takes its parent's rectangle (its own localScale still applies, about the centre).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class RectTransform : public Component {
 public:
  const char* TypeName() const override { return "RectTransform"; }
  void DescribeFields(FieldSink& out) const override;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // A laid-out element: the screen position of its top-left corner, its size in its own unscaled
  // units and the accumulated scale (screen pixels per unit).
  struct Frame {
    Vec2 origin{0, 0};
    Vec2 size{1920, 1080};
    Vec2 scale{1, 1};
    Rect ToRect() const;
  };

  // Where the element is on screen, scales included.
  Rect ScreenRect() const;
  // The size before any scale: the anchor span of the parent plus sizeDelta.
  Vec2 Size() const;

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void SetAnchors(Vec2 point) { SetAnchors(point, point); }
  // Fills the parent: anchors (0,0)-(1,1), no offset, no size change.
  void Stretch();
  // Makes the unscaled size `size` (or one side of it) by changing sizeDelta; anchors stay.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }

  // The object's RectTransform, or null.
  static RectTransform* Of(GameObject& object);

  // The whole reference screen.
  static Frame ScreenFrame();
  // The frame of any object on screen, with or without a RectTransform.
  static Frame FrameOf(const GameObject& object);
  static Rect ScreenRectOf(const GameObject& object) { return FrameOf(object).ToRect(); }
  // The frame of `object` inside its parent's frame (a Canvas object is not special here).
  static Frame LayoutIn(const GameObject& object, const Frame& parent);
};

}  // namespace eng
