#pragma once
// Scales the user interface's drag threshold with the screen's density, so a drag starts after
// the same finger travel on every device: referencePixelDrag × dpi / referenceDPI pixels, rounded
// half to even (8 at 100 dpi, 32 at 400).
#include "engine/core/component.h"

namespace Pelkin {

class DragThreshold : public eng::Component {
 public:
  const char* TypeName() const override { return "DragThreshold"; }

  float referenceDPI = 100;
  float referencePixelDrag = 8;

  static int PixelsFor(float dpi, float referencePixelDrag, float referenceDPI);
  void Awake() override;
};

}  // namespace Pelkin
