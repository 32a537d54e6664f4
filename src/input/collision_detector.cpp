#include "src/input/collision_detector.h"

#include "src/care/bed_behaviour.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

void CollisionDetector::OnCollisionEnter(const eng::Collision& c) {
  if (ToyBase* t = toy.Get())
    t->OnCollisionEnter(c);
  else if (BedBehaviour* b = bed.Get())
    b->OnCollisionEnter(c);
}

}  // namespace Pelkin
