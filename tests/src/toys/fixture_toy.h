#pragma once
// A toy for tests: it takes nothing in and only records what it is offered and what touches it.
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
  std::vector<Offer> offers;
  std::vector<std::string> contacts;  // "<own collider's object> hit <other object>"

  void EquipToy(AnimalBehaviour& animal, bool selfEquipped) override { offers.push_back({&animal, selfEquipped}); }
  void OnCollisionEnter(const eng::Collision& c) override {
    contacts.push_back(c.ownCollider.gameObject().name + " hit " + c.gameObject().name);
  }
};

}  // namespace Pelkin::test
