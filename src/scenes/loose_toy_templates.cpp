// Templates of the loose toys, "ToyBall", "ToyOwl" and "ToyBox". Each is
//   Toy<Name> (its component, a ToyLooseBody; the 3D body: Rigidbody and collider, turning frozen)
//     Pivot (ScaleByZ: the picture; the ball's rolls)
//       Touch (the circle or box through which fingers reach the toy: Touchable of its type)
//     Shadow
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/shadow.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/toys/toy_ball.h"
#include "src/toys/toy_box.h"
#include "src/toys/toy_owl.h"

namespace Pelkin {
namespace {

// The picture centred on the body, with the finger area over it; returns the pivot.
eng::GameObject* Visual(ToyLooseBody* toy, const char* art, eng::Vec2 size, TouchableTypes type, bool circle) {
  // The picture has its own object below the body, so it can be scaled and turned without moving
  // the body or its collider.
  eng::GameObject* pivot = eng::GameObject::Create("Pivot", &toy->gameObject());
  pivot->AddComponent<ScaleByZ>();
  auto* sr = pivot->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = {0.5f, 0.5f};
  toy->pivotTransform = pivot;
  // Touch and Shadow are children of the toy itself, beside the pivot, so the pivot's scale and
  // turning do not reach them.
  eng::GameObject* touchObj = eng::GameObject::Create("Touch", &toy->gameObject());
  auto* touchable = touchObj->AddComponent<Touchable>();
  touchable->type = type;
  touchable->handler = toy;
  if (circle) {
    auto* c = touchObj->AddComponent<eng::CircleCollider2D>();
    c->SetRadius(size.x * 0.5f + 0.15f);  // a little larger than the picture: small toys, small fingers
    c->SetTrigger(true);
    touchable->myCollider = c;
  } else {
    auto* b = touchObj->AddComponent<eng::BoxCollider2D>();
    // The margin is 0.15 on every side, as for the circle. The owl's 0.6 by 0.72 picture gives a
    // finger area of 0.9 by 1.02.
    b->SetSize({size.x + 0.3f, size.y + 0.3f});
    b->SetTrigger(true);
    touchable->myCollider = b;
  }
  eng::GameObject* s = eng::GameObject::Create("Shadow", &toy->gameObject());
  auto* shadow = s->AddComponent<eng::SpriteRenderer>();
  shadow->sprite = "art/animals/shadow.svg";
  // Both measures come from the picture's width, so a tall toy does not get a deeper shadow. The
  // owl, 0.6 wide, gets one of 0.66 by 0.18.
  shadow->size = {size.x * 1.1f, size.x * 0.3f};
  s->AddComponent<Shadow>();
  return pivot;
}

// Sets up the 3D body only; the caller adds the matching 3D collider. The 2D colliders made in
// Visual are triggers for fingers and take no part in this body's collisions.
eng::Rigidbody* Body(eng::GameObject* o, float mass) {
  auto* rb = o->AddComponent<eng::Rigidbody>();
  rb->mass = mass;
  rb->angularDrag = 0.5f;
  rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
  return rb;
}

}  // namespace

// In each builder the toy component comes first, because Visual needs it as the touch handler and
// as the holder of the pivot. The pivot Visual returns can be ignored here, since it is already
// stored in the toy.
void RegisterLooseToyTemplates() {
  eng::Templates::Register("ToyBall", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("ToyBall", parent);
    o->tag = "Ball";
    auto* ball = o->AddComponent<ToyBall>();
    ball->rb = Body(o, 0.3f);
    auto* sphere = o->AddComponent<eng::SphereCollider>();
    sphere->radius = ToyBall::kRadius;
    ball->myCollider = sphere;
    // The same collider is stored twice, once in the general field and once in the field typed as
    // a sphere. Replacing the collider means setting both.
    ball->sphereCollider = sphere;
    ball->pMat.bounciness = 0.75f;
    ball->pMat.friction = 0.3f;
    // The bouncier of two touching surfaces decides: on a floor with bounciness 0 the ball still
    // rebounds with 0.75.
    ball->pMat.bounceCombine = eng::PhysicsCombine::Maximum;
    Visual(ball, "art/toys/ball.svg", {2 * ToyBall::kRadius, 2 * ToyBall::kRadius}, TouchableTypes::Ball, true);
    return o;
  });
  eng::Templates::Register("ToyOwl", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("ToyOwl", parent);
    o->tag = "Owl";
    auto* owl = o->AddComponent<ToyOwl>();
    owl->rb = Body(o, 0.4f);
    auto* box = o->AddComponent<eng::BoxCollider>();
    // Width and height repeat the picture's size given to Visual below; change them together, or
    // the owl will seem to float or sink.
    box->size = {0.6f, 0.72f, 0.4f};
    owl->myCollider = box;
    owl->pMat.bounciness = 0.3f;
    owl->pMat.friction = 0.6f;
    Visual(owl, "art/toys/owl.svg", {0.6f, 0.72f}, TouchableTypes::Owl, false);
    return o;
  });
  eng::Templates::Register("ToyBox", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("ToyBox", parent);
    o->tag = "Box";
    auto* toyBox = o->AddComponent<ToyBox>();
    toyBox->rb = Body(o, 0.5f);
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->size = {0.7f, 0.7f, 0.5f};
    toyBox->myCollider = box;
    toyBox->pMat.friction = 0.8f;
    toyBox->jumpHeight = 1;
    toyBox->smoothTime = 0.08f;
    Visual(toyBox, "art/toys/box.svg", {0.7f, 0.7f}, TouchableTypes::Box, false);
    return o;
  });
}

}  // namespace Pelkin
