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
// Components that started their first routine since the last routine pass.
std::vector<Ref<Component>>& RoutineJoiners() {
  static std::vector<Ref<Component>> list;
  return list;
}

constexpr size_t kPhases = static_cast<size_t>(Lifecycle::Phase::Count);

// The live list of CollectLive and the tree version it was walked at, and the per-phase lists
// filtered from it.
struct LiveCache {
  uint64_t treeVersion = 1;
  uint64_t builtAt = 0;
  uint64_t phaseVersion = 1;
  std::vector<Component*> list;
  struct PhaseList {
    uint64_t treeAt = 0, phasesAt = 0;
    uint64_t stamp = 0;  // bumped at each rebuild
    std::vector<Component*> list;
  };
  PhaseList phases[kPhases];
  uint64_t stamps = 0;
  // The callers' vectors and the stamp each last received, so an unchanged list is not copied.
  std::vector<std::pair<const std::vector<Component*>*, uint64_t>> handedOut;
};

// Copies `list` into `out` unless `out` already holds the list of this stamp.
void HandOut(LiveCache& cache, const std::vector<Component*>& list, uint64_t stamp, std::vector<Component*>& out) {
  auto it = std::find_if(cache.handedOut.begin(), cache.handedOut.end(), [&](const auto& h) { return h.first == &out; });
  if (it != cache.handedOut.end() && it->second == stamp && out.size() == list.size()) return;
  out = list;
  if (it != cache.handedOut.end()) it->second = stamp;
  else cache.handedOut.emplace_back(&out, stamp);
}
LiveCache& Cache() {
  static LiveCache c;
  return c;
}
}  // namespace

void Lifecycle::TreeChanged() { ++Cache().treeVersion; }
void Lifecycle::PhasesChanged() { ++Cache().phaseVersion; }
uint64_t Lifecycle::TreeVersion() { return Cache().treeVersion; }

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
    MarkWalk(*c.owner_);
    c.OnEnable();
  } else if (!want && c.live_) {
    Disable(c);
  }
}

void Lifecycle::Disable(Component& c) {
  c.live_ = false;
  TreeChanged();
  c.routines_.clear();
  c.OnDisable();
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
    if (c.live_) Disable(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) DisablePass(*o.children_[i]);
}

void Lifecycle::DestroyPass(GameObject& o) {
  o.pendingDestroy_ = true;
  TreeChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    c.pendingDestroy_ = true;
    // Brought back to life by a hook after the disable pass (a toy handing back the rider it hid,
    // say): it leaves the physics worlds and every other registry before it is deleted.
    if (c.live_) Disable(c);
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
      if (c->live_) Disable(*c);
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

void Lifecycle::MarkWalk(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent_) p->walkDirty_ = true;
}

void Lifecycle::JoinedRoutines(Component& c) {
  PhasesChanged();
  if (!c.owner_) return;
  // It may have been left out of the live list as quiet: the list is walked again for it.
  TreeChanged();
  MarkWalk(*c.owner_);
  RoutineJoiners().emplace_back(&c);
}

bool Lifecycle::Quiet(const Component& c) {
  constexpr unsigned kFramePhases =
      Bit(Phase::FixedUpdate) | Bit(Phase::Update) | Bit(Phase::LateUpdate) | Bit(Phase::BeforeRender);
  return c.started_ && (c.phases_ & kFramePhases) == 0 && !c.hadRoutines_;
}

// Returns whether the subtree holds nothing that needs per-frame attention. Nothing makes a quiet
// component need attention again without MarkWalk on its object: becoming live (not started
// yet), starting a routine; components never rejoin a phase.
bool Lifecycle::CollectTree(GameObject& o, std::vector<Component*>& out) {
  if (!o.active_ || o.pendingDestroy_) return true;  // activation marks it again
  if (!o.walkDirty_ && o.quietTree_) return true;
  bool quiet = true;
  for (auto& c : o.components_)
    if (c->live_ && !c->pendingDestroy_ && !Quiet(*c)) {
      out.push_back(c.get());
      quiet = false;
    }
  for (auto& ch : o.children_) quiet = CollectTree(*ch, out) && quiet;
  o.walkDirty_ = false;
  o.quietTree_ = quiet;
  return quiet;
}

void Lifecycle::CollectEveryLive(GameObject& o, std::vector<Component*>& out) {
  if (!o.active_ || o.pendingDestroy_) return;
  for (auto& c : o.components_)
    if (c->live_ && !c->pendingDestroy_) out.push_back(c.get());
  for (auto& ch : o.children_) CollectEveryLive(*ch, out);
}

void Lifecycle::CollectAllLive(std::vector<Component*>& out) {
  out.clear();
  for (auto& r : SceneManager::Persistent().roots_) CollectEveryLive(*r, out);
  if (Scene* s = SceneManager::Active())
    for (auto& r : s->roots_) CollectEveryLive(*r, out);
}

namespace {
uint64_t g_fullStamp = 0;  // the stamp of LiveCache::list
}  // namespace

void Lifecycle::RebuildLive() {
  LiveCache& cache = Cache();
  if (cache.builtAt == cache.treeVersion) return;
  cache.list.clear();
  for (auto& r : SceneManager::Persistent().roots_) CollectTree(*r, cache.list);
  if (Scene* s = SceneManager::Active())
    for (auto& r : s->roots_) CollectTree(*r, cache.list);
  cache.builtAt = cache.treeVersion;
  g_fullStamp = ++cache.stamps;
}

void Lifecycle::CollectLive(std::vector<Component*>& out) {
  RebuildLive();
  HandOut(Cache(), Cache().list, g_fullStamp, out);
}

void Lifecycle::CollectLive(std::vector<Component*>& out, Phase phase) {
  LiveCache& cache = Cache();
  LiveCache::PhaseList& p = cache.phases[static_cast<size_t>(phase)];
  if (p.treeAt != cache.treeVersion || p.phasesAt != cache.phaseVersion) {
    RebuildLive();
    p.list.clear();
    const unsigned bit = Bit(phase);
    for (Component* c : cache.list)
      if (phase == Phase::Routines ? c->hadRoutines_ : (c->phases_ & bit) != 0) p.list.push_back(c);
    p.treeAt = cache.treeVersion;
    p.phasesAt = cache.phaseVersion;
    p.stamp = ++cache.stamps;
  }
  HandOut(cache, p.list, p.stamp, out);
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

void Lifecycle::StepRoutines(Component& c) {
  // Steps may start new routines: run only those present now, then drop the finished ones.
  size_t n = c.routines_.size();
  std::vector<bool> done(n, false);
  for (size_t i = 0; i < n && c.live_ && i < c.routines_.size(); ++i) {
    auto step = c.routines_[i];
    done[i] = !step();
  }
  if (!c.live_) return;
  std::vector<std::function<bool()>> kept;
  for (size_t i = 0; i < c.routines_.size(); ++i)
    if (i >= n || !done[i]) kept.push_back(std::move(c.routines_[i]));
  c.routines_.swap(kept);
}

void Lifecycle::RunRoutines(const std::vector<Component*>& live, uint64_t treeAtUpdate) {
  // The pass visits `live` in order. While the tree is as it was then, the components that never
  // started a routine can be left out without a look; a component that starts its first routine
  // during the pass, or a tree changed during Update, sends the rest of the pass back to `live`.
  static std::vector<Component*> withRoutines;
  // Joined before this pass; one that was quiet when `live` was collected is not in it.
  std::vector<Ref<Component>> joiners;
  joiners.swap(RoutineJoiners());
  auto stepJoiners = [&] {
    for (auto& ref : joiners)
      if (Component* c = ref.Get();
          c && c->live_ && !c->routines_.empty() && std::find(live.begin(), live.end(), c) == live.end())
        StepRoutines(*c);
  };
  size_t from = 0;  // where in `live` a walk of the whole list starts
  if (TreeVersion() == treeAtUpdate) {
    CollectLive(withRoutines, Phase::Routines);
    const uint64_t phasesBefore = Cache().phaseVersion;
    size_t i = 0;
    for (; i < withRoutines.size(); ++i) {
      Component* c = withRoutines[i];
      if (c->live_ && !c->routines_.empty()) StepRoutines(*c);
      if (Cache().phaseVersion != phasesBefore) break;
    }
    if (i == withRoutines.size()) {
      stepJoiners();
      return;
    }
    from = static_cast<size_t>(std::find(live.begin(), live.end(), withRoutines[i]) - live.begin()) + 1;
  }
  for (size_t i = from; i < live.size(); ++i) {
    Component* c = live[i];
    if (c->live_ && !c->routines_.empty()) StepRoutines(*c);
  }
  stepJoiners();
}

void Lifecycle::SetSceneRecursive(GameObject& o, Scene* scene) {
  o.scene_ = scene;
  for (auto& ch : o.children_) SetSceneRecursive(*ch, scene);
}

}  // namespace eng
