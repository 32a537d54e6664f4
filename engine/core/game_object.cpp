/*
 * Builds and edits the object tree. An object is held by a unique_ptr in its parent's children_
 * or, for a root, in its scene's roots_, and reparenting moves that pointer between lists. Edits
 * that change the tree or its order call Lifecycle::TreeChanged so cached live lists are rebuilt;
 * MarkWalk also stops the walk from skipping a subtree remembered as quiet. Hooks run through
 * Lifecycle's refresh calls, and Destroy only marks, leaving deletion to FlushDestroyed.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/construction.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Children and components go with us; their hooks already ran (Lifecycle::TearDown).
  Lifecycle::TreeChanged();
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* o = owned.get();
  if (parent) {
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    // A root needs an active scene, since the pointer is used at once.
    Scene* s = SceneManager::Active();
    o->scene_ = s;
    s->roots_.push_back(std::move(owned));
  }
  Lifecycle::TreeChanged();
  // The new object starts dirty, but a quiet ancestor would still hide it from the walk.
  Lifecycle::MarkWalk(*o);
  return o;
}

void GameObject::Destroy(GameObject* object) {
  if (object) Lifecycle::MarkDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (component) Lifecycle::MarkDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  Scene& keep = SceneManager::Persistent();
  if (root->scene_ == &keep) return;
  auto& roots = root->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  // The two lists differ, given the check above, so this push cannot invalidate `it`.
  keep.roots_.push_back(std::move(*it));
  roots.erase(it);
  Lifecycle::TreeChanged();
  Lifecycle::SetSceneRecursive(*root, &keep);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  Lifecycle::TreeChanged();
  Lifecycle::MarkWalk(*this);
  Lifecycle::Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner must be set before RefreshComponent, which reads it and may run Awake and OnEnable
  // before returning.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Lifecycle::TreeChanged();
  Lifecycle::RefreshComponent(ref);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so parenting an object to itself is refused too.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  // World values must be read while the old parent still applies.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  // From here until the push below, `owned` alone keeps this object alive.
  from.erase(it);
  Lifecycle::TreeChanged();
  bool wasActive = activeInHierarchy();
  parent_ = parent;
  transform_.ParentChanged();
  // Runs after parent_ changes, so the new ancestors are the ones marked.
  Lifecycle::MarkWalk(*this);
  if (parent) {
    Lifecycle::SetSceneRecursive(*this, parent->scene_);
    parent->children_.push_back(std::move(owned));
  } else {
    // Unparenting lands in the active scene, even from the persistent one.
    Scene* s = SceneManager::Active();
    Lifecycle::SetSceneRecursive(*this, s);
    s->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6.
    auto d = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.SetLocalScale({d(worldScale.x, ps.x), d(worldScale.y, ps.y), d(worldScale.z, ps.z)});
  }
  // Comes last, so hooks see the final parent, scene and transform.
  if (wasActive != activeInHierarchy()) Lifecycle::Refresh(*this);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // Moving B in [A, B, C, D] gives [A, C, D, B]; the others keep their order.
  std::rotate(it, it + 1, list.end());
  Lifecycle::TreeChanged();
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

namespace {
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  // This whole level is checked before going deeper, so a direct match beats one nested under an
  // earlier sibling.
  for (auto& o : list)
    if (!o->isDestroyed() && o->name == name) return o.get();
  for (auto& o : list)
    if (!o->isDestroyed())
      if (GameObject* f = FindByName(o->children(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* FindInList(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view path) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return FindByName(list, path);
  std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
  // Siblings may share a name: if `rest` is not found under one, the next is tried. For "a/b", b
  // may lie at any depth below a.
  for (auto& o : list)
    if (!o->isDestroyed() && o->name == head)
      if (GameObject* f = o->Find(rest)) return f;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return FindByName(children_, path);
  std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
  for (auto& o : children_)
    if (!o->isDestroyed() && o->name == head)
      if (GameObject* f = o->Find(rest)) return f;
  return nullptr;
}

}  // namespace eng
