/*
 * Fills in the missing references once, then recomputes the scale from the current widths on every
 * update, so a change in canvas size is followed.
 */
#include "src/ui/tweens/scaler_ui.h"

#include "engine/ui/canvas.h"

namespace Pelkin {

void ScalerUI::Awake() {
  if (!rectTransform) rectTransform = eng::RectTransform::Of(gameObject());
  if (!canvasTransform)
    if (auto* canvas = gameObject().GetComponentInParent<eng::Canvas>()) canvasTransform = &canvas->gameObject();
  Apply();
}

void ScalerUI::Apply() {
  eng::RectTransform* rt = rectTransform.Get();
  eng::GameObject* canvas = canvasTransform.Get();
  if (!rt || !canvas) return;
  float canvasWidth = eng::RectTransform::FrameOf(*canvas).size.x;
  // A canvas without a width would make the division below meaningless, so the scale stays as it
  // was.
  if (canvasWidth <= 0) return;
  // A canvas 1000 wide and an element 800 wide give 1.2; equal widths give 1.
  float s = 1 + (canvasWidth - rt->Size().x) / canvasWidth;
  transform().SetLocalScale({s, s, s});
}

}  // namespace Pelkin
