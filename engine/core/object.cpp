/*
 * Maps each live object's id to its address, from base constructor to base destructor, so a Ref
 * holding only an id can learn whether its target still exists.
 */
#include "engine/core/object.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "engine/core/log.h"

namespace eng {
namespace {
// Built on first call, so objects constructed during static initialization elsewhere find it
// ready.
std::unordered_map<ObjectId, Object*>& Live() {
  static std::unordered_map<ObjectId, Object*> live;
  return live;
}
// Starts at 1 because Ref keeps 0 for empty.
ObjectId g_next = 1;
}  // namespace

Object::Object() : id_(g_next++) { Live().emplace(id_, this); }
// Runs after derived destructors, so Find still returns the object during those.
Object::~Object() { Live().erase(id_); }

Object* Object::Find(ObjectId id) {
  auto& live = Live();
  auto it = live.find(id);
  return it == live.end() ? nullptr : it->second;
}

size_t Object::LiveCount() { return Live().size(); }

namespace {
// "eng::Text" rather than the mangled "N3eng4TextE"; only the failure path pays for it.
std::string ReadableTypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  if (status == 0 && demangled) return demangled.get();
#endif
  return type.name();
}
}  // namespace

void FailDeadRef(const std::type_info& type, bool wasEverSet) {
  Log::Error("Ref<" + ReadableTypeName(type) + ">: dereferenced " +
             (wasEverSet ? "after its object was destroyed" : "while empty") + "; check Get() first");
  std::abort();
}

}  // namespace eng
