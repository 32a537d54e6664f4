#pragma once
// Passes the drags and wheel turns that land on its element (an item inside a scrolling list) on to
// `mainScroll`, so dragging an item still scrolls the list. A mainScroll left empty is, when the
// scene starts, the nearest scroll view above the element.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_rect.h"

namespace Pelkin {

class ScrollRectFix : public eng::Component, public eng::PointerHandler {
 public:
  const char* TypeName() const override { return "ScrollRectFix"; }
  void Start() override;

  eng::Ref<eng::ScrollRect> mainScroll;

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnInitializePotentialDrag(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnEndDrag(const eng::PointerEvent& e) override;
  void OnScroll(const eng::PointerEvent& e) override;
};

}  // namespace Pelkin
