/*
 * Turns the frame's touches and wheel movements into hooks on pointer handlers. Each finger has a
 * record in presses_ from Begin to Finish, and Move updates its hover and drag state in between.
 * Targets come from ray-casting the canvases and climbing to the nearest object with a suitable
 * handler. Hooks can change presses_ while they run, so a record pointer must be looked up again
 * after each Send.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace eng {
namespace {
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> list;
  return list;
}

using Hook = void (PointerHandler::*)(const PointerEvent&);

// Which handlers an event is for: every pointer handler, those that take drags, or the wheel.
enum class Want { Any, Drag, Scroll };

bool Wants(const PointerHandler& h, Want want) {
  return want == Want::Any || (want == Want::Drag ? h.WantsDrag() : h.WantsScroll());
}

// Live pointer handlers on one object that want this kind of event.
void HandlersOn(GameObject& o, Want want, std::vector<PointerHandler*>& out) {
  out.clear();
  for (const auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && Wants(*h, want))
      out.push_back(h);
}

// The climb includes the starting object, so a touch on a label inside a button can resolve to the
// button. A null start gives null.
GameObject* FindHandlerObject(GameObject* from, Want want) {
  std::vector<PointerHandler*> hs;
  for (GameObject* o = from; o; o = o->parent()) {
    HandlersOn(*o, want, hs);
    if (!hs.empty()) return o;
  }
  return nullptr;
}
GameObject* FindHandlerObject(GameObject* from, bool dragsOnly) {
  return FindHandlerObject(from, dragsOnly ? Want::Drag : Want::Any);
}

// Handlers are gathered first: a hook may add components or destroy objects (deferred).
void Send(GameObject* target, Hook hook, const PointerEvent& e, Want want = Want::Any) {
  // Accepting null here lets callers pass on a failed lookup without testing it.
  if (!target || target->isDestroyed()) return;
  std::vector<PointerHandler*> hs;
  HandlersOn(*target, want, hs);
  for (PointerHandler* h : hs) (h->*hook)(e);
}
void Send(GameObject* target, Hook hook, const PointerEvent& e, bool dragsOnly) {
  Send(target, hook, e, dragsOnly ? Want::Drag : Want::Any);
}
}  // namespace

void EventSystem::DescribeFields(FieldSink& out) const { out.Add("pixelDragThreshold", pixelDragThreshold); }

// The most recently enabled system is in charge; when it is disabled, the one enabled before it
// takes over again.
EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
  // Leaving the list first means that hooks run by FinishAll no longer see this system as current.
  std::erase(Enabled(), this);
  FinishAll();
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
  Graphic* g = Canvas::Raycast(screen);
  return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
  // A finger the input does not know counts as not being over the interface.
  const Touch* t = Input::Find(fingerId);
  return t && RaycastTop(t->position) != nullptr;
}

GameObject* EventSystem::PressedObject(int fingerId) const {
  const Press* p = FindPress(fingerId);
  return p ? p->pressed.Get() : nullptr;
}

bool EventSystem::IsDragging(int fingerId) const {
  const Press* p = FindPress(fingerId);
  return p && p->dragging;
}

EventSystem::Press* EventSystem::FindPress(int finger) {
  for (Press& p : presses_)
    if (p.finger == finger) return &p;
  return nullptr;
}

const EventSystem::Press* EventSystem::FindPress(int finger) const {
  return const_cast<EventSystem*>(this)->FindPress(finger);
}

namespace {
PointerEvent MakeEvent(int finger, Vec2 position, Vec2 pressPosition, Vec2 delta, GameObject* pressed, bool dragging) {
  PointerEvent e;
  e.fingerId = finger;
  e.position = position;
  e.pressPosition = pressPosition;
  e.delta = delta;
  e.pressed = pressed;
  e.dragging = dragging;
  return e;
}
}  // namespace

// Every hook may disable this system (which ends all presses) or end this finger: state lives in
// presses_ before each call and is looked up again after it.

void EventSystem::Update() {
  if (current() != this) return;
  // Copy: a hook may reset the input.
  std::vector<Touch> touches = Input::touches();
  // Presses whose finger vanished without an end (input reset, an end frame this system missed).
  for (size_t i = 0; i < presses_.size();) {
    int finger = presses_[i].finger;
    bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (present) {
      ++i;
      continue;
    }
    // The last known position is used, and no click is allowed because no release was seen.
    Finish(finger, presses_[i].position, false);
    if (!isActiveAndEnabled()) return;
    i = 0;  // the list may have changed under the hooks
  }
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        // Closing the old press keeps one record per finger, which FindPress relies on as it
        // returns the first match.
        if (FindPress(t.fingerId)) Finish(t.fingerId, t.position, false);
        Begin(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        Move(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        // The final movement is handled before the release, so a finger that crosses the drag
        // threshold in its last frame ends a drag instead of clicking.
        Move(t.fingerId, t.position);
        Finish(t.fingerId, t.position, true);
        break;
      case TouchPhase::Canceled:
        Finish(t.fingerId, t.position, false);
        break;
    }
    if (!isActiveAndEnabled()) return;
  }
  // Copy: a hook may reset the input.
  std::vector<WheelScroll> wheel = Input::scrolls();
  for (const WheelScroll& w : wheel) {
    Scroll(w.position, w.delta);
    if (!isActiveAndEnabled()) return;
  }
}

void EventSystem::Scroll(Vec2 position, Vec2 notches) {
  GameObject* target = FindHandlerObject(RaycastTop(position), Want::Scroll);
  if (!target) return;
  // The wheel has no press behind it, so the event carries finger -1 and no pressed object.
  PointerEvent e = MakeEvent(-1, position, position, {0, 0}, nullptr, false);
  e.scrollDelta = notches;
  Send(target, &PointerHandler::OnScroll, e, Want::Scroll);
}

void EventSystem::Begin(int finger, Vec2 position) {
  GameObject* hit = RaycastTop(position);
  GameObject* handler = FindHandlerObject(hit, false);
  Press p;
  p.finger = finger;
  p.pressPosition = p.position = position;
  // The raw hit is kept beside the handler because the drag search starts from it again later. For
  // a button inside a draggable list, the button can be pressed while the list becomes the drag
  // target.
  p.hit = hit;
  p.pressed = handler;
  p.hovered = handler;
  // Recorded before the first hook, so that hooks can already query or end this press.
  presses_.push_back(p);
  PointerEvent e = MakeEvent(finger, position, position, {0, 0}, handler, false);
  Send(handler, &PointerHandler::OnPointerEnter, e);
  // If the enter hook ended the finger, the down and potential-drag hooks are skipped.
  if (FindPress(finger)) Send(handler, &PointerHandler::OnPointerDown, e);
  if (FindPress(finger))
    Send(FindHandlerObject(hit, Want::Drag), &PointerHandler::OnInitializePotentialDrag, e, Want::Drag);
}

void EventSystem::Hover(int finger, GameObject* now) {
  Press* p = FindPress(finger);
  if (!p) return;
  GameObject* before = p->hovered.Get();
  if (before == now) return;
  // Stored before any hook runs, as p may dangle once the exit hook has been sent.
  p->hovered = now;
  PointerEvent e = MakeEvent(finger, p->position, p->pressPosition, {0, 0}, p->pressed.Get(), p->dragging);
  Send(before, &PointerHandler::OnPointerExit, e);
  if (FindPress(finger)) Send(now, &PointerHandler::OnPointerEnter, e);
}

void EventSystem::Move(int finger, Vec2 position) {
  Press* p = FindPress(finger);
  // An unchanged position sends nothing, so hover is not re-evaluated when the interface moves
  // under a resting finger.
  if (!p || p->position == position) return;
  Vec2 delta = position - p->position;
  p->position = position;
  Hover(finger, FindHandlerObject(RaycastTop(position), false));

  p = FindPress(finger);
  if (!p) return;
  // Distance is measured from the press point, not per move: with a threshold of 10, steps of 4
  // pixels in one direction start the drag on the third, at 12.
  if (!p->dragging && (position - p->pressPosition).Length() >= static_cast<float>(pixelDragThreshold)) {
    // Without a drag handler the press stays an ordinary one and can still click after travelling
    // far, provided it is released over the same object.
    if (GameObject* dragObject = FindHandlerObject(p->hit.Get(), true)) {
      p->dragging = true;
      p->dragTarget = dragObject;
      GameObject* pressed = p->pressed.Get();
      // The drag takes the finger over: a different pressed object is released now, unclicked.
      bool release = pressed && pressed != dragObject;
      // Cleared before the hooks run, so Finish cannot send this object a second up or a click.
      if (release) p->pressed.Reset();
      PointerEvent e = MakeEvent(finger, position, p->pressPosition, delta, release ? nullptr : pressed, true);
      if (release) {
        // The drag event no longer names a pressed object, but the one being released still needs
        // to see itself in its up event.
        PointerEvent up = e;
        up.pressed = pressed;
        Send(pressed, &PointerHandler::OnPointerUp, up);
      }
      if (FindPress(finger)) Send(dragObject, &PointerHandler::OnBeginDrag, e, true);
    }
  }
  // The move that begins a drag also sends the first OnDrag, with the same delta, unless a hook
  // has ended the finger.
  p = FindPress(finger);
  if (p && p->dragging)
    Send(p->dragTarget.Get(), &PointerHandler::OnDrag,
         MakeEvent(finger, position, p->pressPosition, delta, p->pressed.Get(), true), true);
}

void EventSystem::Finish(int finger, Vec2 position, bool allowClick) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
  if (it == presses_.end()) return;
  // A copy is needed because erasing invalidates the iterator and the hooks below still need the
  // data.
  Press p = *it;
  presses_.erase(it);  // gone before any hook runs, so nothing can end it twice
  GameObject* pressed = p.pressed.Get();
  PointerEvent e = MakeEvent(finger, position, p.pressPosition, {0, 0}, pressed, p.dragging);
  Send(pressed, &PointerHandler::OnPointerUp, e);
  // The object is tested again because the up hook may have destroyed it. The release must resolve
  // to the handler that was pressed, so sliding off and back still clicks if no drag began.
  if (allowClick && pressed && !p.dragging && !pressed->isDestroyed() &&
      FindHandlerObject(RaycastTop(position), false) == pressed)
    Send(pressed, &PointerHandler::OnPointerClick, e);
  // Hooks arrive in the order up, click, end of drag, exit; a drag excludes the click.
  if (p.dragging) Send(p.dragTarget.Get(), &PointerHandler::OnEndDrag, e, true);
  Send(p.hovered.Get(), &PointerHandler::OnPointerExit, e);
}

// The front is read afresh each round because hooks may end other presses, and Finish removes its
// record before calling them, so the list shrinks.
void EventSystem::FinishAll() {
  while (!presses_.empty()) Finish(presses_.front().finger, presses_.front().position, false);
}

}  // namespace eng
