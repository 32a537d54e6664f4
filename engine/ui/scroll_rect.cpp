/*
 * Moves the content behind a view by writing its anchoredPosition, from drags, the wheel,
 * scrollbars and, in LateUpdate, inertia and spring-back. Measure takes both rectangles in screen
 * pixels, Offset finds how far a move would leave the content past an edge, and ToLocal turns
 * pixels into the units of anchoredPosition. OnDrag only places the content; LateUpdate samples
 * that motion into velocity_, which carries it on after release, and reports position changes
 * whoever made them.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace eng {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float EdgeOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SpanOf(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

// How far a drag past an edge shows: it follows the finger less and less, never beyond the view.
float Rubber(float over, float viewLength) {
  if (viewLength <= 0) return 0;
  // Pulling 100 past the edge of a 200-long view gives 1 - 1 / 1.275, about 0.216 of the view, so
  // 43 is shown.
  float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewLength + 1)) * viewLength;
  return over < 0 ? -shown : shown;
}

// Sub-pixel remainders are noise, not an edge to spring back from.
constexpr float kEdgeTolerance = 1e-3f;
}  // namespace

void ScrollRect::DescribeFields(FieldSink& out) const {
  out.Add("normalizedPosition", Vec3(normalizedPosition(), 0));
  out.Add("velocity", Vec3(velocity_, 0));
  out.Add("dragging", dragging_);
}

void ScrollRect::BindScrollbars() {
  // Dragging a scrollbar moves the content; the content moving sets the bars without notifying.
  if (hListened_.id() != horizontalScrollbar.id()) {
    if (Scrollbar* old = hListened_.Get()) old->onValueChanged.RemoveListener(hListener_);
    hListened_ = horizontalScrollbar;
    if (Scrollbar* h = hListened_.Get())
      hListener_ = h->onValueChanged.AddListener([this](float v) { SetNormalized(0, v); });
  }
  if (vListened_.id() != verticalScrollbar.id()) {
    if (Scrollbar* old = vListened_.Get()) old->onValueChanged.RemoveListener(vListener_);
    vListened_ = verticalScrollbar;
    if (Scrollbar* v = vListened_.Get())
      vListener_ = v->onValueChanged.AddListener([this](float value) { SetNormalized(1, value); });
  }
}

void ScrollRect::OnEnable() {
  BindScrollbars();
  // Makes the next LateUpdate report the position once, and keeps a new drag's velocity from being
  // measured against a position from before the pause.
  hasPrev_ = false;
  UpdateScrollbars();
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = hListened_.Get()) h->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* v = vListened_.Get()) v->onValueChanged.RemoveListener(vListener_);
  // Cleared so that BindScrollbars in OnEnable sees a difference and listens again.
  hListened_.Reset();
  vListened_.Reset();
  dragging_ = false;
  velocity_ = {0, 0};
}

bool ScrollRect::Measure(Geometry& g) const {
  RectTransform* c = content.Get();
  if (!c) return false;
  const GameObject& vo = viewport ? viewport->gameObject() : gameObject();
  g.view = RectTransform::ScreenRectOf(vo);
  g.content = c->ScreenRect();
  const GameObject* parent = c->gameObject().parent();
  // anchoredPosition counts in the parent's units, so the parent's accumulated scale, not the
  // content's own, converts between it and pixels.
  g.parentScale = parent ? RectTransform::FrameOf(*parent).scale : Vec2{1, 1};
  return true;
}

Vec2 ScrollRect::ToLocal(const Geometry& g, Vec2 screen) const {
  return {g.parentScale.x != 0 ? screen.x / g.parentScale.x : 0, g.parentScale.y != 0 ? screen.y / g.parentScale.y : 0};
}

// Returns, in screen pixels, the correction to add to `move` so the content covers the view again;
// zero on a disabled axis.
Vec2 ScrollRect::Offset(const Geometry& g, Vec2 move) const {
  Vec2 off{0, 0};
  if (movementType == MovementType::Unrestricted) return off;
  const RectTransform* c = content.Get();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float v0 = EdgeOf(g.view, axis), vLen = SpanOf(g.view, axis);
    float c0 = EdgeOf(g.content, axis) + At(move, axis), cLen = SpanOf(g.content, axis);
    // With a view of 100, content of 60 and pivot 0.5, the start shifts by 20, so content lying 20
    // inside the view counts as aligned.
    if (cLen < vLen) {
      // Smaller than the view: treat it as view-sized around its pivot, so it rests there.
      c0 -= (vLen - cLen) * At(c->pivot, axis);
      cLen = vLen;
    }
    float o = 0;
    // The content is at least view-sized by now, so only one end can show a gap.
    if (c0 > v0) o = v0 - c0;
    else if (c0 + cLen < v0 + vLen) o = v0 + vLen - (c0 + cLen);
    At(off, axis) = std::fabs(o) < kEdgeTolerance ? 0 : o;
  }
  return off;
}

float ScrollRect::Normalized(int axis) const {
  Geometry g;
  if (!Measure(g)) return axis == 0 ? 0.0f : 1.0f;
  float range = SpanOf(g.content, axis) - SpanOf(g.view, axis);
  // With nothing to scroll the position reads as the start: 0 for left, 1 for top.
  if (range <= 0) return axis == 0 ? 0.0f : 1.0f;
  // View at 0 and 100 long, content at -50 and 300 long: range 200, along 0.25, which reads 0.25
  // horizontally and 0.75 vertically.
  float along = (EdgeOf(g.view, axis) - EdgeOf(g.content, axis)) / range;  // 0 at the left or top end
  return axis == 0 ? along : 1 - along;
}

void ScrollRect::SetNormalized(int axis, float value) {
  Geometry g;
  if (!Measure(g)) return;
  float range = SpanOf(g.content, axis) - SpanOf(g.view, axis);
  if (range <= 0) return;
  float along = axis == 0 ? value : 1 - value;
  // Normalized solved for the content's edge: along 0.25 of a range of 200 puts it 50 before the
  // view's edge.
  float move = EdgeOf(g.view, axis) - along * range - EdgeOf(g.content, axis);
  Vec2 screen{0, 0};
  At(screen, axis) = move;
  Vec2 p = content->anchoredPosition + ToLocal(g, screen);
  SetContentPosition(p);
  UpdateScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  c->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) {
  // A touch halts coasting content, but a second finger landing must not wipe the speed of a drag
  // in progress.
  if (!dragging_) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (dragging_ || !content || !isActiveAndEnabled()) return;
  dragging_ = true;
  dragFinger_ = e.fingerId;
  pointerStart_ = e.position;
  // Each OnDrag works from these start values, so edge corrections do not add up over the moves.
  contentStart_ = content->anchoredPosition;
  velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  Geometry g;
  if (!dragging_ || e.fingerId != dragFinger_ || !Measure(g)) return;
  Vec2 current = content->anchoredPosition;
  Vec2 p = contentStart_ + ToLocal(g, e.position - pointerStart_);
  if (!horizontal) p.x = current.x;
  if (!vertical) p.y = current.y;
  // Offset measures from where the content is now, so it needs the step from there, not the whole
  // drag.
  Vec2 moveScreen{(p.x - current.x) * g.parentScale.x, (p.y - current.y) * g.parentScale.y};
  Vec2 off = ToLocal(g, Offset(g, moveScreen));
  p += off;
  if (movementType == MovementType::Elastic) {
    Vec2 viewLocal = ToLocal(g, {g.view.w, g.view.h});
    // p is on the edge now; show the pull past it with resistance.
    if (off.x != 0) p.x -= Rubber(off.x, viewLocal.x);
    // The offset points back inside, so subtracting its rubber share leaves the content partly
    // past the edge.
    if (off.y != 0) p.y -= Rubber(off.y, viewLocal.y);
  }
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  if (dragging_ && e.fingerId == dragFinger_) dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
  Geometry g;
  if (!Measure(g) || !isActiveAndEnabled()) return;
  Vec2 n = e.scrollDelta;
  // One axis only: the wheel drives it whichever way it turns (tilting right moves forward).
  if (vertical && !horizontal) {
    if (std::fabs(n.x) > std::fabs(n.y)) n.y = -n.x;
    n.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(n.y) > std::fabs(n.x)) n.x = -n.y;
    n.y = 0;
  }
  // Turning away from the user moves the content down (back towards the top); tilting right
  // moves it left.
  Vec2 moveScreen{-n.x * scrollSensitivity, n.y * scrollSensitivity};
  // The wheel stops at the edge even in Elastic mode; correcting the move first leaves no
  // overshoot to spring back from.
  if (movementType != MovementType::Unrestricted) moveScreen += Offset(g, moveScreen);
  velocity_ = {0, 0};
  SetContentPosition(content->anchoredPosition + ToLocal(g, moveScreen));
  UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
  BindScrollbars();  // the bars may have been set or swapped since
  Geometry g;
  float dt = Time::deltaTime;
  if (!Measure(g) || !(dt > 0)) return;
  RectTransform* c = content.Get();
  Vec2 p = c->anchoredPosition;
  Vec2 off = ToLocal(g, Offset(g, {0, 0}));
  if (!dragging_ && (off != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) {
        At(velocity_, axis) = 0;
        continue;
      }
      float& v = At(velocity_, axis);
      float o = At(off, axis);
      if (movementType == MovementType::Elastic && o != 0) {
        float target = At(p, axis) + o;
        At(p, axis) = SmoothDamp(At(p, axis), target, v, elasticity, kInfinity, dt);
        // Lands exactly on the edge once within 0.01 units and slower than 1 unit per second, so
        // the spring comes to rest.
        if (std::fabs(target - At(p, axis)) < 0.01f && std::fabs(v) < 1) {
          At(p, axis) = target;
          v = 0;
        }
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second: at 0.25, half remains
        // after 0.5 s, whatever the frame rate.
        v *= std::pow(Clamp01(decelerationRate), dt);
        if (std::fabs(v) < 1) v = 0;
        At(p, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vec2 move = p - c->anchoredPosition;
      // Cuts off the part of this step that passes an edge; that axis then stops, so coasting ends
      // there.
      Vec2 back = ToLocal(g, Offset(g, {move.x * g.parentScale.x, move.y * g.parentScale.y}));
      p += back;
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
    SetContentPosition(p);
  }
  if (dragging_ && inertia && hasPrev_) {
    Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
    // At dt 0.02 the velocity goes a fifth of the way to this frame's speed, so one jerky frame
    // before release does not decide the throw.
    velocity_ = velocity_ + (now - velocity_) * Clamp01(dt * 10);
  }
  bool moved = !hasPrev_ || c->anchoredPosition != prevPosition_;
  // Stored only now, because the velocity sample and the moved test both compare with last frame's
  // position.
  prevPosition_ = c->anchoredPosition;
  hasPrev_ = true;
  if (moved) {
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdateScrollbars() {
  Geometry g;
  if (!Measure(g)) return;
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).Get();
    if (!bar) continue;
    float cLen = SpanOf(g.content, axis), vLen = SpanOf(g.view, axis);
    // Pulled past an edge the handle shrinks, as the visible share of the content does.
    float over = std::fabs(At(Offset(g, {0, 0}), axis));
    // A view of 100 on content of 200, pulled 20 past an edge, gives 0.4 instead of 0.5; content
    // without length gets a full handle.
    bar->SetSize(cLen > 0 ? Clamp01((vLen - over) / cLen) : 1);
    bar->SetValueWithoutNotify(Normalized(axis));
  }
}

}  // namespace eng
