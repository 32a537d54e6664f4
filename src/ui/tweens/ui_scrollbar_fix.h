#pragma once
// Drives a scroll view from a scrollbar every frame: the view's normalised position becomes
// (0, scrollbar value - 0.5 x handle size).
#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"

namespace Pelkin {

class UIScrollbarFix : public eng::Component {
 public:
  const char* TypeName() const override { return "UIScrollbarFix"; }
  void Update() override;

  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Scrollbar> scrollbar;
};

}  // namespace Pelkin
