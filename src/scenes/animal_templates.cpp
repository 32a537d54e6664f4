// Templates of the animals in the room.
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/shadow.h"
#include "src/care/cool_down_timer.h"
#include "src/care/timer.h"
#include "src/input/touchable.h"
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
  // An egg or newborn: the carrier, the egg's and the newborn's skeletons (one shows at a time),
  // the hatch countdown above the egg, the tap area and a shadow on the floor.
  eng::Templates::Register("AnimalBaby", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("AnimalBaby", parent);
    auto* baby = o->AddComponent<AnimalBabyBehaviour>();
    eng::GameObject* egg = eng::GameObject::Create("EggSkeleton", o);
    auto* eggSkel = egg->AddComponent<eng::SkeletonAnimation>();
    eggSkel->skeletonData = "skeletons/egg.json";
    baby->eggSkeleton = eggSkel;
    eng::GameObject* newborn = eng::GameObject::Create("NewbornSkeleton", o);
    auto* newbornSkel = newborn->AddComponent<eng::SkeletonAnimation>();
    newbornSkel->skeletonData = "skeletons/newborn.json";
    baby->newbornSkeleton = newbornSkel;
    // Made under the egg's skeleton: the timer lifts itself one level, onto the carrier, which
    // places it above the egg when it starts.
    if (eng::GameObject* t = eng::Templates::Create("Timer", {0, 0, 0}, egg)) baby->timer = t->GetComponent<Timer>();
    auto* collider = o->AddComponent<eng::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = 0.62f;
    collider->offset = {0, 0.68f};
    auto* touchable = o->AddComponent<Touchable>();
    touchable->type = TouchableTypes::AnimalBaby;
    touchable->handler = baby;
    touchable->myCollider = collider;
    AddShadow(o, {1.1f, 0.32f});
    return o;
  });

  // A Baby or Adult: the carrier (it makes its own physics body), its skeleton (given an
  // instance of the room's pool when the animal initialises), the animation list that drives it,
  // its cool-down against toys and beds, the circle through which fingers reach it, and its shadow
  // on the floor.
  eng::Templates::Register("Animal", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("Animal", parent);
    o->tag = "Animal";
    auto* animal = o->AddComponent<AnimalBehaviour>();
    // A walk of 0.6 to 1.2 units per second on the grounded drag, which the sped-up walk cycle
    // matches step for step.
    animal->moveForce = 3;
    // Walking is damped by the grounded drag alone; a frictionless sphere glides on the floor.
    animal->pMat.friction = 0;
    animal->pMat.frictionCombine = eng::PhysicsCombine::Minimum;
    animal->pMatRagdoll.friction = 0.8f;
    animal->pMatRagdoll.bounciness = 0.2f;
    animal->pMat2D.friction = 0.4f;
    animal->pMat2DSlide.friction = 0;
    eng::GameObject* skel = eng::GameObject::Create("Skeleton", o);
    animal->skeletonAnimation = skel->AddComponent<eng::SkeletonAnimation>();
    o->AddComponent<AnimalAnimationsList>();
    animal->coolDownTimer = o->AddComponent<CoolDownTimer>();
    // On a child of its own, so the 2D body a slide gives the animal does not take it in.
    eng::GameObject* touchObj = eng::GameObject::Create("Touch", o);
    auto* circle = touchObj->AddComponent<eng::CircleCollider2D>();
    circle->offset = {0, 0.65f};
    circle->radius = 0.7f;
    circle->isTrigger = true;
    auto* touchable = touchObj->AddComponent<Touchable>();
    touchable->type = TouchableTypes::Animal;
    touchable->handler = animal;
    touchable->myCollider = circle;
    animal->touchableCollider = circle;
    AddShadow(o, {1.6f, 0.45f});
    return o;
  });
}


}  // namespace Pelkin
