#pragma once
// Scales an element up by how much narrower it is than the canvas: when created and every frame
// its uniform scale is 1 + (canvas width - element width) / canvas width. Empty references mean
// this element's RectTransform and the canvas above it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Pelkin {

class ScalerUI : public eng::Component {
 public:
  const char* TypeName() const override { return "ScalerUI"; }
  void Awake() override;
  void Update() override { Apply(); }

  eng::Ref<eng::GameObject> canvasTransform;
  eng::Ref<eng::RectTransform> rectTransform;

 private:
  void Apply();
};

}  // namespace Pelkin
