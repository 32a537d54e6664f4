/*
 * Keeps a floor shadow under its target. Awake must find the target while the shadow is still its
 * child, because Start moves the shadow under the world's common parent. From then on LateUpdate
 * copies position, visibility and scale by hand.
 */
#include "src/animals/shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"

namespace Pelkin {

void Shadow::DescribeFields(eng::FieldSink& out) const {
  out.Add("offset", offset);
  out.Add("hasTarget", static_cast<bool>(target));
  out.Add("visible", sprite && sprite->enabled());
}

void Shadow::Awake() {
  if (!target)
    if (eng::Transform* parent = transform().parent()) target = &parent->gameObject();
  sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  spriteExists = static_cast<bool>(sprite);
  baseScale_ = transform().localScale();
}

void Shadow::Start() {
  if (World::instance)
    if (eng::GameObject* parent = World::instance->gameParent.Get())
      gameObject().SetParent(parent, true);
}

// With the default values, height 1 gives 1 - 1/4 = 0.75, and height 3 gives 0.25, raised to 0.4.
// Depth is multiplied in afterwards, so the result can fall below minScale.
float Shadow::ScaleFor(float height, float z) const {
  float k = shrinkHeight > 0 ? 1 - std::max(height, 0.0f) / shrinkHeight : 1;
  k = std::clamp(k, std::min(minScale, 1.0f), 1.0f);
  return scaleByDepth ? k * ScaleByZ::ScaleAtZ(z) : k;
}

void Shadow::LateUpdate() {
  eng::SpriteRenderer* sr = sprite.Get();
  eng::GameObject* t = target.Get();
  // Once moved away from its target, the shadow can outlive it and has to hide itself.
  if (!t) {
    if (sr) sr->SetEnabled(false);
    return;
  }
  if (sr) sr->SetEnabled(t->activeInHierarchy());
  const eng::Vec3 p = t->transform().position();
  const float floor = World::instance ? World::instance->GetYFromZ(p.z) : 0;
  transform().SetPosition({p.x, floor + offset, p.z + 0.01f});
  const float s = ScaleFor(p.y - floor, p.z);
  transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
}

}  // namespace Pelkin
