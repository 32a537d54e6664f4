#include "src/core/world/ground_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

void Ground2D::OnCollisionEnter2D(const eng::Collision2D& c) {
  AnimalBehaviour* a = c.gameObject().GetComponent<AnimalBehaviour>();
  ToyBase* toy = a ? a->activeToy.Get() : nullptr;
  // Only the ride that holds this animal now; an old active toy may hold another by then.
  if (!toy || toy->animal.Get() != a) return;
  toy->beginPos = ToyBase::FloorPointInRoom(a->transform().position() + eng::Vec3{kStepAside, 0, 0});
  toy->BeginRemove();
}

}  // namespace Pelkin
