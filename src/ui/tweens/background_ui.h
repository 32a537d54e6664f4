#pragma once
// A full-screen background picture that covers the canvas without distortion: every frame its
// height is the canvas height and its width follows the picture's aspect, or the canvas width when
// the canvas is wider than that. Empty references mean this element's RectTransform and Image and
// the canvas above it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Pelkin {

class BackgroundUI : public eng::Component {
 public:
  const char* TypeName() const override { return "BackgroundUI"; }
  void Awake() override;
  void Update() override;

  eng::Ref<eng::RectTransform> rectTransform;
  eng::Ref<eng::GameObject> canvasTransform;
  eng::Ref<eng::Image> img;
};

}  // namespace Pelkin
