#include "engine/core/lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace eng {
namespace {
std::vector<Ref<GameObject>>& TouchedList() {
  static std::vector<Ref<GameObject>> list;
  return list;
}
std::vector<Ref<GameObject>>& DestroyedObjects() {
  static std::vector<Ref<GameObject>> list;
  return list;
}
std::vector<Ref<Component>>& DestroyedComponents() {
  static std::vector<Ref<Component>> list;
  return list;
}

// The live list of CollectLive and the tree version it was walked at.
struct LiveCache {
  uint64_t treeVersion = 1;
  uint64_t builtAt = 0;
  std::vector<Component*> list;
  // The callers' vectors and the version each last received, so an unchanged list is not copied.
  std::vector<std::pair<const std::vector<Component*>*, uint64_t>> handedOut;
};
LiveCache& Cache() {
  static LiveCache c;
  return c;
}
}  // namespace

void Lifecycle::TreeChanged() { ++Cache().treeVersion; }

int& Lifecycle::ConstructionDepth() {
  static int depth = 0;
  return depth;
}

Construction::Construction() { ++Lifecycle::ConstructionDepth(); }
Construction::~Construction() {
  if (--Lifecycle::ConstructionDepth() == 0) Lifecycle::CloseConstruction();
}
bool Construction::Open() { return Lifecycle::ConstructionDepth() > 0; }

void Lifecycle::CloseConstruction() {
  // Waking may create more objects; those wake at once since the scope is closed.
  std::vector<Ref<GameObject>> touched;
  touched.swap(TouchedList());
  for (auto& ref : touched)
    if (GameObject* o = ref.Get()) Refresh(*o);
}

void Lifecycle::Apply(Component& c, bool active) {
  if (c.pendingDestroy_) active = false;
  if (active && !c.awake_) {
    c.awake_ = true;
    c.Awake();
    active = !c.pendingDestroy_ && c.owner_->activeInHierarchy();
  }
  bool want = active && c.enabled_ && c.awake_;
  if (want && !c.live_) {
    c.live_ = true;
    TreeChanged();
    c.OnEnable();
  } else if (!want && c.live_) {
    c.live_ = false;
    TreeChanged();
    c.routines_.clear();
    c.OnDisable();
  }
}

void Lifecycle::RefreshComponent(Component& c) {
  if (Construction::Open()) {
    TouchedList().emplace_back(c.owner_);
    return;
  }
  Apply(c, c.owner_->activeInHierarchy() && !c.owner_->pendingDestroy_);
}

void Lifecycle::Refresh(GameObject& root) {
  if (Construction::Open()) {
    TouchedList().emplace_back(&root);
    return;
  }
  bool parentActive = root.parent_ ? root.parent_->activeInHierarchy() : true;
  RefreshTree(root, parentActive);
}

void Lifecycle::RefreshTree(GameObject& o, bool parentActive) {
  if (o.pendingDestroy_) return;
  bool active = parentActive && o.active_;
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < o.components_.size(); ++i) Apply(*o.components_[i], active && o.active_);
  for (size_t i = 0; i < o.children_.size(); ++i) RefreshTree(*o.children_[i], active && o.active_);
}

void Lifecycle::MarkDestroy(GameObject& o) {
  if (o.pendingDestroy_) return;
  o.pendingDestroy_ = true;
  TreeChanged();
  DestroyedObjects().emplace_back(&o);
}

void Lifecycle::MarkDestroy(Component& c) {
  if (c.pendingDestroy_) return;
  c.pendingDestroy_ = true;
  TreeChanged();
  DestroyedComponents().emplace_back(&c);
}

void Lifecycle::DisablePass(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.live_) {
      c.live_ = false;
      TreeChanged();
      c.routines_.clear();
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) DisablePass(*o.children_[i]);
}

void Lifecycle::DestroyPass(GameObject& o) {
  o.pendingDestroy_ = true;
  TreeChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    c.pendingDestroy_ = true;
    if (c.awake_) {
      c.awake_ = false;
      c.OnDestroy();
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) DestroyPass(*o.children_[i]);
}

void Lifecycle::TearDown(GameObject& o) {
  TreeChanged();
  DisablePass(o);
  DestroyPass(o);
  TreeChanged();  // the hooks above may have walked the tree before the flags were all set
}

void Lifecycle::DetachAndDelete(GameObject& o) {
  TreeChanged();
  std::unique_ptr<GameObject> owned;
  auto& siblings = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
  if (it != siblings.end()) {
    owned = std::move(*it);
    siblings.erase(it);
  }
}

void Lifecycle::FlushDestroyed() {
  // OnDestroy hooks may destroy more; loop until nothing is left.
  while (!DestroyedObjects().empty() || !DestroyedComponents().empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(DestroyedComponents());
    TreeChanged();
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      if (c->live_) {
        c->live_ = false;
        c->routines_.clear();
        c->OnDisable();
      }
      if (c->awake_) {
        c->awake_ = false;
        c->OnDestroy();
      }
      auto& list = c->owner_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
      }
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(DestroyedObjects());
    for (auto& ref : objs) {
      GameObject* o = ref.Get();
      if (!o) continue;  // went with a destroyed parent
      TearDown(*o);
      DetachAndDelete(*o);
    }
  }
}

void Lifecycle::CollectTree(GameObject& o, std::vector<Component*>& out) {
  if (!o.active_ || o.pendingDestroy_) return;
  for (auto& c : o.components_)
    if (c->live_ && !c->pendingDestroy_) out.push_back(c.get());
  for (auto& ch : o.children_) CollectTree(*ch, out);
}

void Lifecycle::CollectLive(std::vector<Component*>& out) {
  LiveCache& cache = Cache();
  if (cache.builtAt != cache.treeVersion) {
    cache.list.clear();
    for (auto& r : SceneManager::Persistent().roots_) CollectTree(*r, cache.list);
    if (Scene* s = SceneManager::Active())
      for (auto& r : s->roots_) CollectTree(*r, cache.list);
    cache.builtAt = cache.treeVersion;
  }
  auto it = std::find_if(cache.handedOut.begin(), cache.handedOut.end(), [&](const auto& h) { return h.first == &out; });
  if (it != cache.handedOut.end() && it->second == cache.builtAt && out.size() == cache.list.size()) return;
  out = cache.list;
  if (it != cache.handedOut.end()) it->second = cache.builtAt;
  else cache.handedOut.emplace_back(&out, cache.builtAt);
}

void Lifecycle::RunStarts() {
  static std::vector<Component*> live;
  // Only a component that became live since the last pass can be waiting for its Start.
  static uint64_t startedAt = 0;
  if (startedAt == Cache().treeVersion) return;
  CollectLive(live);
  startedAt = Cache().treeVersion;  // a Start below that changes the tree brings another pass
  for (Component* c : live)
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
}

void Lifecycle::RunRoutines(std::vector<Component*>& live) {
  for (Component* c : live) {
    if (!c->live_ || c->routines_.empty()) continue;
    // Steps may start new routines: run only those present now, then drop the finished ones.
    size_t n = c->routines_.size();
    std::vector<bool> done(n, false);
    for (size_t i = 0; i < n && c->live_ && i < c->routines_.size(); ++i) {
      auto step = c->routines_[i];
      done[i] = !step();
    }
    if (!c->live_) continue;
    std::vector<std::function<bool()>> kept;
    for (size_t i = 0; i < c->routines_.size(); ++i)
      if (i >= n || !done[i]) kept.push_back(std::move(c->routines_[i]));
    c->routines_.swap(kept);
  }
}

void Lifecycle::SetSceneRecursive(GameObject& o, Scene* scene) {
  o.scene_ = scene;
  for (auto& ch : o.children_) SetSceneRecursive(*ch, scene);
}

}  // namespace eng
