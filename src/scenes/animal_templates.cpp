// Templates of the animals in the room.
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/core/world/room_layout.h"
#include "src/scenes/game_scenes.h"

namespace Pelkin {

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
}

}  // namespace Pelkin
