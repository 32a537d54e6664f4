#pragma once
// Applies to the object's whole subtree: its alpha multiplies the opacity of every graphic below,
// interactable = false makes the Selectables below non-interactable, blocksRaycasts = false lets
// touches pass through its graphics. Nested groups multiply alpha and AND the flags. A disabled
// CanvasGroup component has no effect.
#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }
  void DescribeFields(FieldSink& out) const override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // What a point in the hierarchy receives from all the groups above it.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // `outer` combined with the enabled groups on `object` itself.
  static State Combine(State outer, const GameObject& object);
  // The state at `object`: every enabled group on it and on its ancestors.
  static State Effective(const GameObject& object);
};

}  // namespace eng
