/*
 * Hands a tap on the swatch to the current colouring controller, which does the actual change;
 * without a controller the tap does nothing.
 */
#include "src/minigames/drawing/coloring_palette.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "src/minigames/drawing/coloring_controller.h"

namespace Pelkin {

void ColoringPalette::DescribeFields(eng::FieldSink& out) const {
  out.Add("index", static_cast<int64_t>(index));
  out.Add("color", eng::Vec3{color.r, color.g, color.b});
}

void ColoringPalette::Start() {
  if (eng::Button* b = btn.Get()) {
    // The listener can outlive the swatch, so it looks the swatch up at each tap instead of
    // keeping a raw pointer.
    eng::Ref<ColoringPalette> self = this;
    b->onClick.AddListener([self] {
      if (ColoringPalette* p = self.Get()) p->Select();
    });
  }
}

void ColoringPalette::Select() {
  if (ColoringController* c = ColoringController::instance) c->ChooseColor(*this, true);
}

}  // namespace Pelkin
