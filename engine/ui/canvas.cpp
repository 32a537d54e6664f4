/*
 * Flattens a canvas's object tree into a list of items, bottom first, which serves both drawing
 * and hit testing. Collect seeds the walk with the screen frame and the group state from above,
 * and Walk passes layout, group state and clip down the tree. DrawScreen reads the list forwards,
 * while Raycast reads it backwards, canvas by canvas in the order derived from the shared list of
 * enabled canvases.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Disjoint rectangles give zero, not a negative size: spans 0..10 and 20..30 yield x0 = 20, x1 =
  // 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Clip {
  bool on = false;
  Rect rect;
};

// Group and clip are passed by value, so a change made for one branch does not leak into its
// siblings. The mask is applied before the object's own graphics are added, so it clips those as
// well as the children.
void Walk(const GameObject& o, const RectTransform::Frame& frame, CanvasGroup::State group, Clip clip,
          std::vector<Canvas::Item>& out) {
  group = CanvasGroup::Combine(group, o);
  Rect rect = frame.ToRect();
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled())
    clip = {true, clip.on ? Intersect(clip.rect, rect) : rect};
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
      out.push_back({g, rect, group, clip.on, clip.rect});
  for (const auto& child : o.children()) {
    // Checking the child's own flag is enough, because Collect has already established that the
    // root is active in the hierarchy and the walk stops at each inactive child.
    if (!child->activeSelf() || child->isDestroyed() || child->GetComponent<Canvas>()) continue;
    Walk(*child, RectTransform::LayoutIn(*child, frame), group, clip, out);
  }
}
}  // namespace

void Canvas::DescribeFields(FieldSink& out) const { out.Add("sortingOrder", sortingOrder); }

void Canvas::OnEnable() {
  Enabled().push_back(this);
  RenderPipeline::AddScreenLayer(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
  RenderPipeline::RemoveScreenLayer(this);
}

void Canvas::Collect(std::vector<Item>& out) const {
  const GameObject& o = gameObject();
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  // Groups above a nested canvas still apply to it.
  CanvasGroup::State above = o.parent() ? CanvasGroup::Effective(*o.parent()) : CanvasGroup::State{};
  Walk(o, RectTransform::ScreenFrame(), above, {}, out);
}

void Canvas::DrawScreen() {
  // The list is a member so that its storage can be reused from frame to frame.
  items_.clear();
  Collect(items_);
  for (const Item& it : items_) {
    // Zero alpha skips the drawing alone; Raycast does not look at alpha, and blocksRaycasts is
    // what lets touches through.
    if (it.group.alpha <= 0 || it.rect.w <= 0 || it.rect.h <= 0) continue;
    if (it.clipped) {
      if (it.clip.w <= 0 || it.clip.h <= 0) continue;
      // The empty-clip test comes before the push, so each push is matched by the pop after
      // drawing.
      Draw::PushClip(it.clip);
    }
    it.graphic->Draw(it.rect, it.group.alpha);
    if (it.clipped) Draw::PopClip();
  }
}

bool Canvas::Item::Hits(Vec2 p) const {
  // Under a pixel of the reference screen on either side it is not there to see (a badge shrunk
  // away), so it takes no taps.
  constexpr float kMinSide = 1;
  return rect.w >= kMinSide && rect.h >= kMinSide && rect.Contains(p) &&
         (!clipped || (clip.w > 0 && clip.h > 0 && clip.Contains(p)));
}

std::vector<Canvas*> Canvas::RaycastOrder() {
  // Reversing first lets the stable sort keep the latest enabled canvas ahead among equals.
  // Enabled as A(0), B(5), C(0), they come out as B, C, A.
  std::vector<Canvas*> order(Enabled().rbegin(), Enabled().rend());
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return order;
}

Graphic* Canvas::Raycast(Vec2 p) {
  std::vector<Item> items;
  for (Canvas* canvas : RaycastOrder()) {
    items.clear();
    canvas->Collect(items);
    // Scanning from the top means the first match wins; a graphic that fails a test lets the
    // search go on below it.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->graphic->raycastTarget && it->group.blocksRaycasts && it->Hits(p))
        return it->graphic;
  }
  return nullptr;
}

}  // namespace eng
