#pragma once
// Sizes a picture to its texture: 400 pixels of the picture make one unit, so a hat picture of
// 800 x 400 pixels is drawn 2 x 1 (the picture's renderer draws a unit square).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class HatScaleFix : public eng::Component {
 public:
  const char* TypeName() const override { return "HatScaleFix"; }

  static constexpr float kPixelsPerUnit = 400;

  eng::Ref<eng::SpriteRenderer> mRend;

  // Local scale = (width / 400, height / 400, 0) of mRend's picture; nothing while it has none.
  void Apply();
  void Start() override { Apply(); }
};

}  // namespace Pelkin
