/*
 * Folds canvas groups into a single state, starting from a neutral one. Effective climbs from an
 * object to its root and applies Combine at each step; multiplication and AND do not depend on
 * direction, so a walk down the tree can use Combine too.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace eng {

void CanvasGroup::DescribeFields(FieldSink& out) const {
  out.Add("alpha", alpha);
  out.Add("interactable", interactable);
  out.Add("blocksRaycasts", blocksRaycasts);
}

CanvasGroup::State CanvasGroup::Combine(State s, const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    s.alpha *= Clamp01(g->alpha);
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  State s;
  for (const GameObject* o = &object; o; o = o->parent()) s = Combine(s, *o);
  return s;
}

}  // namespace eng
