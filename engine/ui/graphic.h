#pragma once
// Base of everything a Canvas draws. A Graphic draws into its object's screen rectangle
// (RectTransform) and, with raycastTarget, catches touches there.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Graphic : public Component {
 public:
  void DescribeFields(FieldSink& out) const override;

  Color color = Color::White();
  bool raycastTarget = true;

  // Draws into `rect` (screen); `alpha` is the product of the enclosing canvas groups.
  virtual void Draw(Rect rect, float alpha) = 0;

  Rect ScreenRect() const;

  // The tint a Selectable lays over `color` for its state (pressed, disabled); white otherwise.
  // Kept apart from `color` so colour tweens and state tints do not overwrite each other.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }
  // color x state tint, with alpha multiplied in.
  Color DrawColor(float alpha) const;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace eng
