/*
 * Small builders that create an object or add a component, set it up and hand it back, so that
 * each toy template only supplies sizes and positions.
 */
#include "src/scenes/toy_template_parts.h"

#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "src/input/collision_detector.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

eng::GameObject* ToyPicture(eng::GameObject* parent, const char* name, const std::string& art, eng::Vec2 size,
                            eng::Vec3 at, eng::Vec2 pivot) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = pivot;
  return o;
}

eng::BoxCollider2D* ToyArea(eng::GameObject* o, eng::Vec2 size, eng::Vec2 offset) {
  auto* a = o->AddComponent<eng::BoxCollider2D>();
  a->SetTrigger(true);
  a->SetSize(size);
  a->SetOffset(offset);
  return a;
}

eng::GameObject* ToyBody(ToyBase* toy, eng::GameObject* root, const char* name, ToyBox body, float x) {
  eng::GameObject* b = eng::GameObject::Create(name, root);
  b->transform().SetLocalPosition({x, 0, 0});
  auto* box = b->AddComponent<eng::BoxCollider>();
  box->size = {body.width, body.height, 0.6f};
  // The middle is raised so the box can stand on the object's origin: a height of 0.9 with y 0.45
  // covers 0 to 0.9.
  box->center = {0, body.y, 0};
  b->AddComponent<CollisionDetector>()->toy = toy;
  // The link runs both ways: the detector knows its toy, and the toy knows its collider.
  toy->myCollider = box;
  return b;
}

}  // namespace Pelkin
