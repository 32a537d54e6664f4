/*
 * Drives the game one frame at a time. Step publishes dt in Time, then runs the installed slots
 * and the component hooks in a fixed order, collecting a new list of live components before each
 * phase. Slots, the physics time accumulator and the quit flags live in one shared state object.
 * Quitting is only a flag that the caller polls: Step does not act on it, and NotifyQuit has to
 * run before Shutdown, which unloads the scenes.
 */
#include "engine/core/engine.h"

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/lifecycle.h"
#include "engine/core/math.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace eng {
namespace {
struct Slots {
  std::function<void(float)> physics;
  std::function<void(float)> physicsFrame;
  std::function<void()> input;
  std::function<void()> render;
  double fixedAccumulator = 0;
  bool quitRequested = false;
  bool quitNotified = false;
};
// Built on the first call, so a slot can be installed even during static initialisation.
Slots& S() {
  static Slots s;
  return s;
}
std::vector<Component*>& Live() {
  static std::vector<Component*> live;
  return live;
}
// The engine's copies of the per-phase lists: hooks may change the tree while one is walked.
std::vector<Component*>& PhaseLive(Lifecycle::Phase p) {
  static std::vector<Component*> lists[static_cast<size_t>(Lifecycle::Phase::Count)];
  return lists[static_cast<size_t>(p)];
}
// A long stall (a debugger, a minimised window) must not turn into a burst of physics steps.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

void Engine::SetPhysicsStep(std::function<void(float)> step) { S().physics = std::move(step); }
void Engine::SetPhysicsFrameStep(std::function<void(float)> step) { S().physicsFrame = std::move(step); }
void Engine::SetInputStep(std::function<void()> step) { S().input = std::move(step); }
void Engine::SetRenderStep(std::function<void()> render) { S().render = std::move(render); }

void Engine::Step(float dt) {
  auto& s = S();
  auto& live = Live();
  Time::deltaTime = dt;
  Time::time += dt;

  if (s.input) s.input();
  SceneManager::AdvanceBackgroundLoads();
  Lifecycle::RunStarts();

  s.fixedAccumulator += dt;
  int steps = 0;
  const double fixed = Time::fixedDeltaTime;
  // The small allowance lets a sum that rounding left just short of a step still count. With a
  // step of 0.02 a frame of 0.05 runs two steps and carries 0.01 over.
  while (s.fixedAccumulator + 1e-9 >= fixed) {
    s.fixedAccumulator -= fixed;
    // A ninth step is not run and the backlog is dropped: a stall of 0.5 s simulates 0.16 s.
    if (++steps > kMaxFixedStepsPerFrame) {
      s.fixedAccumulator = 0;
      break;
    }
    Time::inFixedStep = true;
    // Code running inside the step reads the fixed length as deltaTime; the frame's dt is put back
    // after each step.
    Time::deltaTime = static_cast<float>(fixed);
    auto& fixedLive = PhaseLive(Lifecycle::Phase::FixedUpdate);
    Lifecycle::CollectLive(fixedLive, Lifecycle::Phase::FixedUpdate);
    for (Component* c : fixedLive)
      if (c->isActiveAndEnabled() && c->started()) c->FixedUpdate();
    if (s.physics) s.physics(static_cast<float>(fixed));
    Time::inFixedStep = false;
    Time::deltaTime = dt;
  }
  // Clamped because the allowance above can leave the accumulator slightly below zero.
  if (s.physicsFrame) s.physicsFrame(Clamp01(static_cast<float>(s.fixedAccumulator / fixed)));

  // Runs again so that components that came alive during the physics steps get Start before their
  // first Update.
  Lifecycle::RunStarts();
  // The full list as Update saw it, for the routine pass.
  const uint64_t treeAtUpdate = Lifecycle::TreeVersion();
  Lifecycle::CollectLive(live);
  auto& updateLive = PhaseLive(Lifecycle::Phase::Update);
  Lifecycle::CollectLive(updateLive, Lifecycle::Phase::Update);
  for (Component* c : updateLive)
    if (c->isActiveAndEnabled()) c->Update();
  Lifecycle::RunRoutines(live, treeAtUpdate);
  auto& lateLive = PhaseLive(Lifecycle::Phase::LateUpdate);
  Lifecycle::CollectLive(lateLive, Lifecycle::Phase::LateUpdate);
  // Both flags are checked at call time: an earlier hook may have disabled the component, and one
  // enabled during Update has not had its Start yet.
  for (Component* c : lateLive)
    if (c->isActiveAndEnabled() && c->started()) c->LateUpdate();
  auto& renderLive = PhaseLive(Lifecycle::Phase::BeforeRender);
  Lifecycle::CollectLive(renderLive, Lifecycle::Phase::BeforeRender);
  for (Component* c : renderLive)
    if (c->isActiveAndEnabled()) c->OnBeforeRender();
  if (s.render) s.render();

  // Destruction waits until the phase lists have been walked, since they hold plain pointers.
  Lifecycle::FlushDestroyed();
  SceneManager::ApplyPendingLoad();
  ++Time::frameCount;
}

void Engine::RequestQuit() { S().quitRequested = true; }
bool Engine::QuitRequested() { return S().quitRequested; }

void Engine::NotifyQuit() {
  auto& s = S();
  if (s.quitNotified) return;
  // Set before the hooks run, so a hook that calls NotifyQuit again does nothing.
  s.quitNotified = true;
  auto& live = Live();
  Lifecycle::CollectAllLive(live);
  for (Component* c : live) c->OnApplicationQuit();
}

void Engine::Shutdown() {
  SceneManager::UnloadAll();
  // Completes the deferred destruction now, as no further frame may come. The installed slots stay
  // in place for a next run.
  Lifecycle::FlushDestroyed();
  auto& s = S();
  s.fixedAccumulator = 0;
  s.quitRequested = false;
  s.quitNotified = false;
  Time::deltaTime = 0;
  Time::time = 0;
  Time::frameCount = 0;
}

}  // namespace eng
