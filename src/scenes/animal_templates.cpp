// Templates of the animals in the room.
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/shadow.h"
#include "src/core/world/room_layout.h"
#include "src/scenes/game_scenes.h"

namespace Pelkin {
namespace {
// A soft floor shadow under `owner`, `size` world units across and deep.
void AddShadow(eng::GameObject* owner, eng::Vec2 size) {
  eng::GameObject* s = eng::GameObject::Create("Shadow", owner);
  auto* sr = s->AddComponent<eng::SpriteRenderer>();
  sr->sprite = "art/animals/shadow.svg";
  sr->size = size;
  s->AddComponent<Shadow>();
}
}  // namespace

void RegisterAnimalTemplates() {
  // An egg or newborn: the carrier component and the egg picture standing on the floor.
  eng::Templates::Register("AnimalBaby", [](eng::GameObject* parent) {
    const RoomLayout& L = RoomLayout::Get();
    eng::GameObject* o = eng::GameObject::Create("AnimalBaby", parent);
    o->AddComponent<AnimalBabyBehaviour>();
    eng::GameObject* egg = eng::GameObject::Create("Egg", o);
    auto* sr = egg->AddComponent<eng::SpriteRenderer>();
    sr->sprite = "art/animals/egg_cat.svg";
    sr->size = {L.eggWidth, L.eggHeight};
    sr->pivot = {0.5f, 0.04f};  // the bottom of the shell rests on the floor
    return o;
  });

  // A Baby or Adult: the carrier, its skeleton (given an instance of the room's pool when the
  // animal initialises), the animation list that drives it, and its shadow on the floor.
  eng::Templates::Register("Animal", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("Animal", parent);
    auto* animal = o->AddComponent<AnimalBehaviour>();
    eng::GameObject* skel = eng::GameObject::Create("Skeleton", o);
    animal->skeletonAnimation = skel->AddComponent<eng::SkeletonAnimation>();
    o->AddComponent<AnimalAnimationsList>();
    AddShadow(o, {1.6f, 0.45f});
    return o;
  });
}


}  // namespace Pelkin
