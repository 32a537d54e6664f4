/*
 * Keeps a map from id to live object that the constructor fills and the destructor clears, so a
 * stale id looks up as null.
 */
#include "engine/core/object.h"

#include <unordered_map>

namespace eng {
namespace {
std::unordered_map<ObjectId, Object*>& Live() {
  static std::unordered_map<ObjectId, Object*> live;
  return live;
}
// Starts at 1 because Ref uses 0 for empty.
ObjectId g_next = 1;
}  // namespace

Object::Object() : id_(g_next++) { Live().emplace(id_, this); }
Object::~Object() { Live().erase(id_); }

Object* Object::Find(ObjectId id) {
  auto& live = Live();
  auto it = live.find(id);
  return it == live.end() ? nullptr : it->second;
}

size_t Object::LiveCount() { return Live().size(); }

}  // namespace eng
