/*
 * Pushes the scrollbar's state into the view when both are present: value 0.8 with size 0.2 gives
 * 0.7.
 */
#include "src/ui/tweens/ui_scrollbar_fix.h"

namespace Pelkin {

void UIScrollbarFix::Update() {
  eng::ScrollRect* view = scrollRect.Get();
  eng::Scrollbar* bar = scrollbar.Get();
  if (view && bar) view->SetNormalizedPosition({0, bar->value() - 0.5f * bar->size()});
}

}  // namespace Pelkin
