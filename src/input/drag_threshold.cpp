#include "src/input/drag_threshold.h"

#include <cmath>

#include "engine/platform/platform_info.h"
#include "engine/ui/event_system.h"

namespace Pelkin {

int DragThreshold::PixelsFor(float dpi, float pixelDrag, float referenceDpi) {
  if (!(referenceDpi > 0) || !std::isfinite(dpi)) return static_cast<int>(pixelDrag);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(pixelDrag * (dpi / referenceDpi)));
}

void DragThreshold::Awake() {
  auto* events = gameObject().GetComponent<eng::EventSystem>();
  if (!events) events = eng::EventSystem::current();
  if (events) events->SetDragThreshold(PixelsFor(eng::PlatformInfo::ScreenDpi(), referencePixelDrag, referenceDPI));
}

}  // namespace Pelkin
