#include "src/animals/touch_area.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"

namespace Pelkin {
namespace {
bool IsAncestorOrSelf(const eng::Transform* a, const eng::Transform* t) {
  for (; t; t = t->parent())
    if (t == a) return true;
  return false;
}

// A point of `t`'s local space in `ancestor`'s, by the local positions and scales in between.
// These objects are never turned; an owner still growing in from scale 0 does not matter, as no
// scale on the way down to the area is divided by.
eng::Vec2 Up(const eng::Transform* t, const eng::Transform* ancestor, eng::Vec2 p) {
  for (; t && t != ancestor; t = t->parent())
    p = {p.x * t->localScale().x + t->localPosition().x, p.y * t->localScale().y + t->localPosition().y};
  return p;
}

eng::Vec2 Down(const eng::Transform* ancestor, const eng::Transform* t, eng::Vec2 p) {
  if (!t || t == ancestor) return p;
  p = Down(ancestor, t->parent(), p);
  const float sx = t->localScale().x != 0 ? t->localScale().x : 1, sy = t->localScale().y != 0 ? t->localScale().y : 1;
  return {(p.x - t->localPosition().x) / sx, (p.y - t->localPosition().y) / sy};
}
}  // namespace

void FitTouchArea(const eng::SkeletonAnimation& skeleton, eng::BoxCollider2D& area, float margin) {
  eng::Vec2 lo, hi;
  if (!skeleton.Bounds(lo, hi)) return;
  const eng::Transform* from = &skeleton.transform();
  const eng::Transform* to = &area.transform();
  const eng::Transform* common = to;
  while (common && !IsAncestorOrSelf(common, from)) common = common->parent();
  const eng::Vec2 a = Down(common, to, Up(from, common, lo)), b = Down(common, to, Up(from, common, hi));
  const float half = std::max(std::fabs(a.x), std::fabs(b.x)) + margin;
  const float bottom = std::min(a.y, b.y) - margin, top = std::max(a.y, b.y) + margin;
  area.SetSize({2 * half, top - bottom});
  area.SetOffset({0, (bottom + top) / 2});
}

}  // namespace Pelkin
