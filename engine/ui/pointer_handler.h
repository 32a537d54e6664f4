#pragma once
// Interface of components that take pointer events from the EventSystem. A finger that lands on a
// raycast target is given to the nearest object, from the hit object up through its parents, that
// carries a live PointerHandler component; every live handler on that object receives:
//   OnPointerEnter / OnPointerExit  when the finger comes over / leaves the object (touch: at press
//                                   and release too)
//   OnPointerDown                   the finger went down on it
//   OnPointerUp                     the finger lifted or was cancelled, or a drag took it over
//   OnPointerClick                  lifted over the same object without dragging
// Drags go to the nearest object up from the hit object with a handler whose WantsDrag() is true:
//   OnInitializePotentialDrag  at the press, before any drag (a moving list stops under a finger)
//   OnBeginDrag, then OnDrag for each move, then OnEndDrag (also on cancel, so never left open).
// Wheel movements go to the nearest object up from the object under the pointer with a handler
// whose WantsScroll() is true: OnScroll, with scrollDelta set.
#include "engine/ui/pointer_event.h"

namespace eng {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
  // True for handlers that take drags (scroll lists, draggable items).
  virtual bool WantsDrag() const { return false; }
  // True for handlers that take the mouse wheel.
  virtual bool WantsScroll() const { return false; }
};

}  // namespace eng
