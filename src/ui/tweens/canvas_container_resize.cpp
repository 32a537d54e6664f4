/*
 * Measures the children on the first update and sets the container's height from them.
 */
#include "src/ui/tweens/canvas_container_resize.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace Pelkin {

void CanvasContainerResize::Update() {
  if (_updated) return;
  float yMin = 0, yMax = 0;
  if (eng::RectTransform* content = contentTransform.Get())
    for (const auto& child : content->gameObject().children())
      if (const eng::RectTransform* rt = eng::RectTransform::Of(*child)) {
        // Both limits start at 0, so items at -50, -150 and -250 give 0 - (-250) = 250.
        yMin = std::min(yMin, rt->anchoredPosition.y);
        yMax = std::max(yMax, rt->anchoredPosition.y);
      }
  if (eng::RectTransform* own = eng::RectTransform::Of(gameObject())) own->SetHeight(yMax - yMin);
  _updated = true;
}

}  // namespace Pelkin
