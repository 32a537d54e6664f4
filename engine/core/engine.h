#pragma once
// The frame loop. One call of Step runs, in order: input, the fixed physics steps of 0.02 s
// (FixedUpdate, then the physics slot with its contact callbacks), the physics frame slot
// (interpolated bodies), Start of new components, Update, stepped routines, LateUpdate,
// before-render hooks, rendering, deferred destruction, and finally a pending scene switch.
#include <functional>

namespace eng {

class Engine {
 public:
  // Runs one frame of `dt` seconds.
  static void Step(float dt);

  // Physics slot: called once per fixed step after FixedUpdate; steps the world and delivers
  // contacts. Nothing may change the physics world from inside a contact callback.
  static void SetPhysicsStep(std::function<void(float)> step);
  // Called once per frame after the fixed steps with the fraction of a step (0 to 1) left over
  // in the accumulator: interpolated bodies place their objects between their last two steps.
  static void SetPhysicsFrameStep(std::function<void(float)> step);
  // Input slot: called at the start of each frame.
  static void SetInputStep(std::function<void()> step);
  // Drawing slot: called after the before-render hooks.
  static void SetRenderStep(std::function<void()> render);

  // Asks the application to quit at the end of the frame; OnApplicationQuit runs first.
  static void RequestQuit();
  static bool QuitRequested();
  // Runs OnApplicationQuit on every awake component (once).
  static void NotifyQuit();

  // Tears everything down (end of a run, between tests).
  static void Shutdown();
};

}  // namespace eng
