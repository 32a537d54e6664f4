#pragma once
// Base of scene objects and components: a process-unique id in a registry of live objects.
// Game code refers to other objects through Ref<T>, a weak handle that reads as empty once its
// object is destroyed ("if the animal still exists"). Ids are never reused.
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace eng {

using ObjectId = uint64_t;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId id() const { return id_; }
  // The live object with this id, or null.
  static Object* Find(ObjectId id);
  static size_t LiveCount();

 private:
  ObjectId id_;
};

// Logs which Ref<T> was followed while empty or after its object died, then aborts: the caller
// should have asked Get() first, and going on would only be a null dereference without a word.
[[noreturn]] void FailDeadRef(const std::type_info& type, bool wasEverSet);

// T may be incomplete where a Ref is declared; it must be complete where it is read or made.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? p->id() : 0) {}
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or Component type");
    return id_ ? static_cast<T*>(Object::Find(id_)) : nullptr;
  }
  // Checked: a handle whose object is gone stops the program with its type named; use Get()
  // where being empty is expected.
  T* operator->() const {
    T* p = Get();
    if (!p) FailDeadRef(typeid(T), id_ != 0);
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = 0; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_ = 0;
};

}  // namespace eng
