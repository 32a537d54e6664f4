/*
 * Passes 3D contact callbacks from the object holding the collider to the owner set in its
 * references; without a live owner they are dropped.
 */
#include "src/input/collision_detector.h"

#include "src/care/bed_behaviour.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

void CollisionDetector::OnCollisionEnter(const eng::Collision& c) {
  if (ToyBase* t = toy.Get())
    t->OnCollisionEnter(c);
  else if (BedBehaviour* b = bed.Get())
    b->OnCollisionEnter(c);
}

void CollisionDetector::OnTriggerEnter(eng::Collider& other) {
  if (BasketballCannon* c = basketballCannon.Get()) c->OnTriggerEnterCannon(other);
}

void CollisionDetector::OnTriggerStay(eng::Collider& other) {
  // Stay uses the enter handler too, so the cannon must cope with repeated calls for one collider.
  if (BasketballCannon* c = basketballCannon.Get()) c->OnTriggerEnterCannon(other);
}

}  // namespace Pelkin
