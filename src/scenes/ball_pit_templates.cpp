// Templates of the ball pit, "ToyBallPit", and of its balls, "BallPitBall". The pit is
//   ToyBallPit (its component, a ToyBallPit)
//     Visuals (ScaleByZ; the finger and drop area: BoxCollider2D, Touchable of type BallPit,
//              Collideable, HoverFeedback)
//       Back (the tub's back wall, behind the balls); Seat (among the balls); Front (over them)
//     Walls (four 3D boxes keeping the balls in the tub)
//     Body (the 3D box animals walk into, with its CollisionDetector)
// The balls are made by the pit when it starts and live under the room's game parent.
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/toys/ball_pit_ball.h"
#include "src/toys/toy_ball_pit.h"

namespace Pelkin {
namespace {

constexpr float kHalfWidth = 1.35f;             // inner half width of the tub
constexpr float kFrontZ = 0.1f, kBackZ = 1.1f;  // inner depth of the tub, from the pit's z
constexpr float kBallRadius = 0.14f;

eng::GameObject* Picture(eng::GameObject* parent, const char* name, const char* art, eng::Vec2 size, eng::Vec3 at) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = {0.5f, 0};
  return o;
}

void Wall(eng::GameObject* parent, eng::Vec3 size, eng::Vec3 center) {
  auto* c = parent->AddComponent<eng::BoxCollider>();
  c->size = size;
  c->center = center;
}

}  // namespace

void RegisterBallPitTemplates() {
  eng::Templates::Register("BallPitBall", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("BallPitBall", parent);
    auto* ball = o->AddComponent<BallPitBall>();
    auto* rb = o->AddComponent<eng::Rigidbody>();
    rb->mass = 0.05f;
    rb->drag = 0.5f;
    rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
    ball->rb = rb;
    auto* sphere = o->AddComponent<eng::SphereCollider>();
    sphere->radius = kBallRadius;
    sphere->material.bounciness = 0.4f;
    sphere->material.friction = 0.3f;
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->sprite = "art/toys/ball_pit_ball.svg";
    sr->size = {2 * kBallRadius, 2 * kBallRadius};
    ball->mr = sr;
    ball->mats = {eng::Color::Hex(0xf7a8b8), eng::Color::Hex(0xfbe08a), eng::Color::Hex(0x8fd3e8),
                  eng::Color::Hex(0xa8d8c0), eng::Color::Hex(0xc8a8e8)};
    return o;
  });
  eng::Templates::Register("ToyBallPit", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("ToyBallPit", parent);
    auto* pit = root->AddComponent<ToyBallPit>();
    pit->jumpHeight = 1.4f;
    pit->freezeRotation = true;
    pit->timeInToy = 8;
    eng::GameObject* v = eng::GameObject::Create("Visuals", root);
    v->AddComponent<ScaleByZ>();
    auto* area = v->AddComponent<eng::BoxCollider2D>();
    area->SetTrigger(true);
    area->SetSize({3.0f, 1.6f});
    area->SetOffset({0, 0.8f});
    auto* touchable = v->AddComponent<Touchable>();
    touchable->type = TouchableTypes::BallPit;
    touchable->handler = pit;
    touchable->myCollider = area;
    auto* collideable = v->AddComponent<Collideable>();
    collideable->myCollider = area;
    collideable->toy = pit;
    pit->hoverFeedback = v->AddComponent<HoverFeedback>();
    pit->touchArea = area;
    Picture(v, "Back", "art/toys/ball_pit_back.svg", {3.0f, 1.3f}, {0, 0, kBackZ + 0.05f});
    eng::GameObject* seat = eng::GameObject::Create("Seat", v);
    seat->transform().SetLocalPosition({0, 0.05f, (kFrontZ + kBackZ) / 2});
    pit->toySnapPosition = seat;
    Picture(v, "Front", "art/toys/ball_pit_front.svg", {3.0f, 0.6f}, {0, 0, kFrontZ - 0.05f});
    eng::GameObject* walls = eng::GameObject::Create("Walls", root);
    const float midZ = (kFrontZ + kBackZ) / 2, depth = kBackZ - kFrontZ;
    Wall(walls, {0.2f, 1.2f, depth + 0.4f}, {-kHalfWidth - 0.1f, 0.6f, midZ});
    Wall(walls, {0.2f, 1.2f, depth + 0.4f}, {kHalfWidth + 0.1f, 0.6f, midZ});
    Wall(walls, {2 * kHalfWidth + 0.4f, 1.2f, 0.2f}, {0, 0.6f, kFrontZ - 0.1f});
    Wall(walls, {2 * kHalfWidth + 0.4f, 1.2f, 0.2f}, {0, 0.6f, kBackZ + 0.1f});
    eng::GameObject* body = eng::GameObject::Create("Body", root);
    auto* box = body->AddComponent<eng::BoxCollider>();
    box->size = {2.9f, 0.8f, 0.3f};
    box->center = {0, 0.4f, -0.1f};
    body->AddComponent<CollisionDetector>()->toy = pit;
    pit->myCollider = box;
    return root;
  });
}

}  // namespace Pelkin
