/*
 * Holds the registered definitions and two scenes, and replaces the active one in two stages.
 * LoadScene and a finished background load merely store a pending number; ApplyPendingLoad later
 * tears down, builds and reports completion. AdvanceBackgroundLoads must run repeatedly for a
 * background load to reach that point.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {
namespace {
struct State {
  std::map<int, SceneDef> defs;
  std::unique_ptr<Scene> active = std::make_unique<Scene>(-1, "Empty");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
  // Negative means no request, so a scene needs a number of 0 or more to be loaded.
  int pending = -1;
  // Shared with the caller, who polls it and may hold back activation.
  std::shared_ptr<AsyncSceneLoad> async;
  std::function<void(const std::string&)> preloader;
  int loads = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(SceneDef def) {
  int index = def.index;
  // Registering a number again replaces its definition.
  S().defs[index] = std::move(def);
}

bool SceneManager::IsRegistered(int index) { return S().defs.count(index) > 0; }

void SceneManager::LoadScene(int index) {
  if (!IsRegistered(index)) {
    Log::Error("LoadScene: no scene number " + std::to_string(index) + " is registered");
    return;
  }
  S().pending = index;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->index = index;
  if (!IsRegistered(index)) {
    Log::Error("LoadSceneAsync: no scene number " + std::to_string(index) + " is registered");
    return op;  // never completes, like a load of a missing scene
  }
  // An earlier unfinished background load is dropped here and its handle stops advancing.
  S().async = op;
  return op;
}

Scene* SceneManager::Active() { return S().active.get(); }
Scene& SceneManager::Persistent() { return *S().persistent; }
int SceneManager::LoadCount() { return S().loads; }

void SceneManager::SetPreloader(std::function<void(const std::string&)> preload) {
  S().preloader = std::move(preload);
}

void SceneManager::AdvanceBackgroundLoads() {
  auto& s = S();
  if (!s.async || s.async->isDone) return;
  AsyncSceneLoad& op = *s.async;
  const SceneDef& def = s.defs[op.index];
  size_t total = def.preload.size();
  // With 10 paths, successive calls load 4, 4 and 2, and progress reads 0.36, 0.72 and 0.9.
  for (size_t n = 0; n < kPreloadPerFrame && op.preloaded < total; ++n, ++op.preloaded)
    if (s.preloader) s.preloader(def.preload[op.preloaded]);
  // Exactly 0.9 once everything is read: callers compare against it.
  op.progress = op.preloaded >= total ? 0.9f : 0.9f * static_cast<float>(op.preloaded) / static_cast<float>(total);
  // Tested on each call, so activation can be allowed long after preloading ends.
  if (op.preloaded >= total && op.allowSceneActivation) s.pending = op.index;
}

void SceneManager::ApplyPendingLoad() {
  auto& s = S();
  if (s.pending < 0) return;
  int index = s.pending;
  s.pending = -1;
  const SceneDef& def = s.defs[index];

  // Active() returns null from here until the new scene is made, also for code that TearDown runs.
  std::unique_ptr<Scene> old = std::move(s.active);
  for (size_t i = 0; i < old->roots_.size(); ++i) Lifecycle::TearDown(*old->roots_[i]);
  s.active = std::make_unique<Scene>(def.index, def.name);
  old.reset();
  Lifecycle::TreeChanged();
  {
    // The block closes this scope before the load is counted, so the built objects wake before
    // LoadCount rises.
    Construction scope;
    if (def.build) def.build(*s.active);
  }
  ++s.loads;
  // A plain LoadScene of the same number also completes the waiting background load. The caller's
  // own pointer keeps the handle readable after the reset.
  if (s.async && s.async->index == index) {
    s.async->progress = 1;
    s.async->isDone = true;
    s.async.reset();
  }
  Log::Info("Scene loaded: " + def.name);
}

void SceneManager::UnloadAll() {
  auto& s = S();
  // Both scenes are torn down before either is destroyed, so objects in one still exist while the
  // other's are torn down.
  for (Scene* scene : {s.active.get(), s.persistent.get()})
    for (size_t i = 0; i < scene->roots_.size(); ++i) Lifecycle::TearDown(*scene->roots_[i]);
  s.active = std::make_unique<Scene>(-1, "Empty");
  s.persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
  Lifecycle::TreeChanged();
  s.pending = -1;
  s.async.reset();
}

}  // namespace eng
