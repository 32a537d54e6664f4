#pragma once
// A scene object: name, tag, layer, active flag, transform, components and children.
// A scene owns its root objects; an object owns its children and its components.
// Destroy is deferred to the end of the frame; until then the object is marked and skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object under `parent`, or as a root of the active scene when parent is null.
  // Outside a Construction scope, components added later wake at once (Awake in AddComponent).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Deferred: the object, its children and components go at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps the object's root alive through scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isDestroyed() const { return pendingDestroy_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  Scene* scene() const { return scene_; }
  int siblingIndex() const;
  void SetAsLastSibling();
  // Path from the scene root, names joined by "/".
  std::string Path() const;
  // A descendant by relative path ("uiMenu/PlayButton") or, for a single name, the first
  // descendant of that name depth-first. Inactive objects are found too.
  GameObject* Find(std::string_view pathOrName) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class SceneManager;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);

  Transform transform_{*this};
  bool active_ = true;
  // For the live-list walk: something below may have changed since the last walk (set up to the
  // root), and the subtree held nothing that needs per-frame attention at the last walk.
  bool walkDirty_ = true;
  bool quietTree_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
