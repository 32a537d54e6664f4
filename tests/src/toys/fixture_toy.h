#pragma once
// A toy for tests with the base lifecycle and nothing of its own. It records what it is offered
// and what touches it; with `takeIn` false (the default) it takes nobody, so tests of the drop
// and contact rules see the offers alone.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "src/toys/toy_base.h"

namespace Pelkin::test {

class FixtureToy : public ToyBase {
 public:
  const char* TypeName() const override { return "FixtureToy"; }

  struct Offer {
    AnimalBehaviour* animal;
    bool selfEquipped;
  };
  bool takeIn = false;
  std::vector<Offer> offers;
  std::vector<std::string> contacts;  // "<own collider's object> hit <other object>"
  int jumpsEnded = 0;

  void EquipToy(AnimalBehaviour& animal, bool selfEquipped) override {
    offers.push_back({&animal, selfEquipped});
    if (takeIn) ToyBase::EquipToy(animal, selfEquipped);
  }
  void OnCollisionEnter(const eng::Collision& c) override {
    contacts.push_back(c.ownCollider.gameObject().name + " hit " + c.gameObject().name);
    if (takeIn) ToyBase::OnCollisionEnter(c);
  }
  void OnCollisionStay(const eng::Collision& c) override {
    if (takeIn) ToyBase::OnCollisionStay(c);
  }
  void JumpEnded() override { ++jumpsEnded; }
};

}  // namespace Pelkin::test

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "src/core/world/world.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"

namespace Pelkin::test {

// A fixture toy standing in the room at (x, floor, z) that takes animals in: a seat 1 unit up, a
// 2 x 2 touch and drop area and a 2 x 1 body, as the toy templates have.
inline FixtureToy* AddFixtureToy(ToyType type, float x, float z) {
  World* w = World::instance;
  eng::GameObject* root = eng::GameObject::Create("FixtureToy", w->gameParent.Get());
  root->transform().SetPosition({x, w->GetYFromZ(z), z});
  auto* toy = root->AddComponent<FixtureToy>();
  toy->takeIn = true;
  toy->toy_type = type;
  eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
  auto* area = visuals->AddComponent<eng::BoxCollider2D>();
  area->SetTrigger(true);
  area->SetSize({2, 2});
  area->SetOffset({0, 1});
  auto* touchable = visuals->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Toy;
  touchable->handler = toy;
  touchable->myCollider = area;
  auto* c = visuals->AddComponent<Collideable>();
  c->myCollider = area;
  c->toy = toy;
  toy->hoverFeedback = visuals->AddComponent<HoverFeedback>();
  toy->touchArea = area;
  eng::GameObject* seat = eng::GameObject::Create("Seat", visuals);
  seat->transform().SetLocalPosition({0, 1, -0.005f});
  toy->toySnapPosition = seat;
  eng::GameObject* body = eng::GameObject::Create("Body", root);
  auto* box = body->AddComponent<eng::BoxCollider>();
  box->size = {2, 1, 0.6f};
  box->center = {0, 0.5f, 0};
  body->AddComponent<CollisionDetector>()->toy = toy;
  toy->myCollider = box;
  w->toys.emplace_back(root);
  return toy;
}

}  // namespace Pelkin::test
