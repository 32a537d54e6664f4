#pragma once
// Brings the game up on the engine (clock, random, culture, data folder, preferences, backend,
// scenes), runs frames, and takes it down again. The windowed loop, the headless script runner
// and the test harness all go through here.
#include "src/app/launch_options.h"

namespace Pelkin {

class GameApp {
 public:
  // Sets everything up and queues the intro scene (it becomes active during the first frame).
  static bool Launch(const LaunchOptions& options);
  // One frame of dt seconds; in headless runs the set wall clock advances by dt first.
  static void Frame(float dt);
  // Quit as the platform does it: quit hooks, durable writes, then teardown.
  static void Quit();
  static bool Running();
  static const LaunchOptions& Options();

  // The windowed loop until the player quits; returns the exit status.
  static int RunWindowed();

  // Everything a fresh process starts with (statics of the game and its services).
  static void ResetProcessState();
  // Registers the scenes and templates (idempotent).
  static void RegisterContent();
};

}  // namespace Pelkin
