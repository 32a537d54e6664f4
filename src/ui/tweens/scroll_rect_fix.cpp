/*
 * Relays pointer events to a scroll view higher in the tree. Start finds the view if none was
 * assigned, and each handler passes its event on unchanged, so the view sees the whole drag from
 * preparation to end. Without a view the events are dropped.
 */
#include "src/ui/tweens/scroll_rect_fix.h"

#include "engine/core/game_object.h"

namespace Pelkin {

void ScrollRectFix::Start() {
  if (mainScroll) return;
  // The search begins at the parent, so a ScrollRect on this very element is not chosen.
  if (eng::GameObject* parent = gameObject().parent()) mainScroll = parent->GetComponentInParent<eng::ScrollRect>();
}

void ScrollRectFix::OnInitializePotentialDrag(const eng::PointerEvent& e) {
  if (eng::ScrollRect* s = mainScroll.Get()) s->OnInitializePotentialDrag(e);
}
void ScrollRectFix::OnBeginDrag(const eng::PointerEvent& e) {
  if (eng::ScrollRect* s = mainScroll.Get()) s->OnBeginDrag(e);
}
void ScrollRectFix::OnDrag(const eng::PointerEvent& e) {
  if (eng::ScrollRect* s = mainScroll.Get()) s->OnDrag(e);
}
void ScrollRectFix::OnEndDrag(const eng::PointerEvent& e) {
  if (eng::ScrollRect* s = mainScroll.Get()) s->OnEndDrag(e);
}
void ScrollRectFix::OnScroll(const eng::PointerEvent& e) {
  if (eng::ScrollRect* s = mainScroll.Get()) s->OnScroll(e);
}

}  // namespace Pelkin
