#pragma once
// Internal to engine/physics: hands one contact event to both objects, for either world.
// `Traits` names the world's collider and collision types and calls its hooks.
#include "engine/core/game_object.h"
#include "engine/physics/contact_receivers.h"
#include "engine/physics/contact_tracker.h"

namespace eng {

template <class Traits>
void DeliverContact(const ContactEvent& e, const ContactTracker& tracker) {
  using ColliderT = typename Traits::ColliderType;
  using CollisionT = typename Traits::CollisionType;
  auto* a = dynamic_cast<ColliderT*>(Object::Find(e.first));
  auto* b = dynamic_cast<ColliderT*>(Object::Find(e.second));
  if (!a || !b) return;
  // An Enter or Stay lapses once either collider has left the world (its Exit came then).
  auto valid = [&] { return e.phase == ContactPhase::Exit || tracker.Tracks(e.first, e.second, e.trigger); };
  if (!valid()) return;
  const ContactPhase phase = e.phase;
  if (e.trigger) {
    ForEachContactReceiver(a->gameObject(), [&](Component& c) { Traits::Trigger(c, phase, *b); });
    if (valid()) ForEachContactReceiver(b->gameObject(), [&](Component& c) { Traits::Trigger(c, phase, *a); });
    return;
  }
  const CollisionT forA = Traits::Make(*b, *a, e.data);
  const CollisionT forB = Traits::Make(*a, *b, e.Flipped());
  ForEachContactReceiver(a->gameObject(), [&](Component& c) { Traits::Contact(c, phase, forA); });
  if (valid()) ForEachContactReceiver(b->gameObject(), [&](Component& c) { Traits::Contact(c, phase, forB); });
}

}  // namespace eng
