#pragma once
// The base of every toy that holds an animal. For now it is the face the room's drop rule, the
// contact forwarder (CollisionDetector) and the animals' cool-down see; the toy lifecycle (jumping
// in and out, the ride, the release) is built on it by the toy kinds.
#include <optional>

#include "engine/core/component.h"
#include "src/toys/toy_type.h"

namespace eng {
class GameObject;
struct Collision;
}  // namespace eng

namespace Pelkin {

class AnimalBehaviour;

class ToyBase : public eng::Component {
 public:
  void DescribeFields(eng::FieldSink& out) const override;

  ToyType toy_type = ToyType::Plane;  // set by the toy's template

  // Offers `animal` to the toy. selfEquipped: the animal walked in by itself (the toy's own
  // contact rule); false: the player dropped it on the toy. The toy decides whether it takes it
  // (free, not busy, not cooling down against this kind).
  virtual void EquipToy(AnimalBehaviour& animal, bool selfEquipped) = 0;
  // The contact-begin handler: the toy's own 3D collider began touching another, or a child's
  // did and its CollisionDetector forwarded the contact (seen from that child's collider).
  void OnCollisionEnter(const eng::Collision& c) override = 0;

  // The kind of toy `obj` is, or none when it carries no toy.
  static std::optional<ToyType> TypeOf(const eng::GameObject& obj);
};

}  // namespace Pelkin
