#include "src/minigames/basketball/basketball_animal_shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace Pelkin {

void BasketballAnimalShadow::Start() { initialScale = transform().localScale(); }

void BasketballAnimalShadow::Update() {
  eng::GameObject* follow = transformToFollow.Get();
  if (!follow) return;
  const eng::Vec3 f = follow->transform().localPosition();
  eng::Transform& t = transform();
  t.SetLocalPosition({f.x, t.localPosition().y, f.z});
  // Clamped so a shot far above the screen leaves no inverted shadow.
  const float k = std::clamp((t.localPosition().y + 0.6f - f.y + 1) / 15, 0.0f, 1.0f);
  t.SetLocalScale(initialScale - initialScale * k);
}

}  // namespace Pelkin
