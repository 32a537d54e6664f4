#pragma once
// One swatch of the colouring palette: its tap picks the colour and moves the mark onto it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

namespace Pelkin {

class ColoringPalette : public eng::Component {
 public:
  const char* TypeName() const override { return "ColoringPalette"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::Button> btn;
  eng::Color color;
  int index = 0;

  // Wires the button; the swatch of the authored initial colour takes the mark.
  void Start() override;
  void Select();
};

}  // namespace Pelkin
