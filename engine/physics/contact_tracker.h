#pragma once
// Internal to engine/physics: turns the pairs of colliders touching after each step into
// Enter, Stay and Exit events, shared by the 2D and 3D worlds. Pairs are keyed by the two
// colliders' component ids, lower first (which also gives the delivery order), and by whether
// the pair is a trigger pair: a collider that becomes a trigger ends its contacts (Exit) and
// starts trigger overlaps (Enter).
#include <compare>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

// A contact as seen from the pair's first (lower id) collider.
struct ContactData {
  Vec3 point{};
  Vec3 normal{};            // from the second collider towards the first
  Vec3 relativeVelocity{};  // second's velocity minus first's
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  ObjectId first = 0, second = 0;
  bool trigger = false;
  ContactData data;
  // The same contact as seen from the second collider.
  ContactData Flipped() const { return {data.point, -data.normal, -data.relativeVelocity}; }
};

class ContactTracker {
 public:
  // Reports that `a` and `b` touch in this step; `fromA` is the contact as seen from `a`.
  // A pair reported twice keeps its first report.
  void Touch(ObjectId a, ObjectId b, bool trigger, const ContactData& fromA);
  // Ends the step: appends the Exits (pairs no longer touching), then the Enters and Stays.
  void Finish(std::vector<ContactEvent>& out);
  // A collider leaves the world: its pairs end now. Appends their Exits.
  void Forget(ObjectId collider, std::vector<ContactEvent>& out);
  bool Tracks(ObjectId a, ObjectId b, bool trigger) const;
  bool empty() const { return last_.empty() && now_.empty(); }
  void Clear();

 private:
  struct Key {
    ObjectId first = 0, second = 0;
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    bool trigger = false;
    ContactData data;
  };
  std::map<Key, Entry> last_;  // touching after the previous step
  std::map<Key, Entry> now_;   // collected during this step
};

}  // namespace eng
