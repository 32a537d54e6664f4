#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}

void Walk(const GameObject& o, const RectTransform::Frame& frame, CanvasGroup::State group,
          std::vector<Canvas::Item>& out) {
  group = CanvasGroup::Combine(group, o);
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
      out.push_back({g, frame.ToRect(), group});
  for (const auto& child : o.children()) {
    if (!child->activeSelf() || child->isDestroyed() || child->GetComponent<Canvas>()) continue;
    Walk(*child, RectTransform::LayoutIn(*child, frame), group, out);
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
  Walk(o, RectTransform::ScreenFrame(), above, out);
}

void Canvas::DrawScreen() {
  items_.clear();
  Collect(items_);
  for (const Item& it : items_)
    if (it.group.alpha > 0 && it.rect.w > 0 && it.rect.h > 0) it.graphic->Draw(it.rect, it.group.alpha);
}

std::vector<Canvas*> Canvas::RaycastOrder() {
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
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->graphic->raycastTarget && it->group.blocksRaycasts && it->rect.w > 0 && it->rect.h > 0 &&
          it->rect.Contains(p))
        return it->graphic;
  }
  return nullptr;
}

}  // namespace eng
