/*
 * Derives contact phases by comparing the pairs of this step with those of the last. Touch fills
 * now_, Finish reports the difference from last_ and then makes now_ the new last_, and Forget
 * cuts one collider out of both.
 */
#include "engine/physics/contact_tracker.h"

namespace eng {

void ContactTracker::Touch(ObjectId a, ObjectId b, bool trigger, const ContactData& fromA) {
  if (a == b) return;
  Entry e{trigger, fromA};
  // Swapping the ids turns the view round too: Touch(7, 3) with normal (0, 1, 0) is stored under
  // 3, 7 with (0, -1, 0).
  if (b < a) {
    std::swap(a, b);
    e.data.normal = -e.data.normal;
    e.data.relativeVelocity = -e.data.relativeVelocity;
  }
  now_.emplace(Key{a, b, trigger}, e);
}

void ContactTracker::Finish(std::vector<ContactEvent>& out) {
  // An Exit carries the data from the last step in which the pair touched.
  for (auto& [key, e] : last_)
    if (!now_.count(key)) out.push_back({ContactPhase::Exit, key.first, key.second, e.trigger, e.data});
  for (auto& [key, e] : now_) {
    ContactPhase phase = last_.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
    out.push_back({phase, key.first, key.second, e.trigger, e.data});
  }
  // Must follow both loops, which read the old last_. From here Tracks answers for the step just
  // finished, as delivery needs.
  last_.swap(now_);
  now_.clear();
}

void ContactTracker::Forget(ObjectId collider, std::vector<ContactEvent>& out) {
  for (auto it = last_.begin(); it != last_.end();) {
    if (it->first.first == collider || it->first.second == collider) {
      out.push_back({ContactPhase::Exit, it->first.first, it->first.second, it->second.trigger, it->second.data});
      it = last_.erase(it);
    } else {
      ++it;
    }
  }
  // A pair found only in now_ had no Enter reported, so it goes without an Exit.
  for (auto it = now_.begin(); it != now_.end();)
    it = (it->first.first == collider || it->first.second == collider) ? now_.erase(it) : std::next(it);
}

bool ContactTracker::Tracks(ObjectId a, ObjectId b, bool trigger) const {
  if (b < a) std::swap(a, b);
  return last_.count(Key{a, b, trigger}) > 0;
}

void ContactTracker::Clear() {
  last_.clear();
  now_.clear();
}

}  // namespace eng
