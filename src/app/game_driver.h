#pragma once
// Plays the running game the way a player does, for scripts and tests: fingers at screen points
// or on named objects, frames, clock jumps, screenshots and the state dump.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class GameDriver {
 public:
  // An object by name, or by path ("uiMenu/PlayButton") from its scene root or as the end of its
  // full path, in the active scene first, then among the objects that survive scene loads. An
  // object active in its hierarchy wins over inactive ones that match.
  static eng::GameObject* Find(std::string_view nameOrPath);
  // The screen point (reference pixels) at the centre of an object: the middle of its rectangle
  // for user-interface elements, its world position through the main camera otherwise.
  static std::optional<eng::Vec2> ScreenPointOf(const eng::GameObject& object);
  static std::optional<eng::Vec2> WorldToScreen(eng::Vec3 world);

  // The game has quit, or the player asked it to (window closed, SIGTERM or SIGINT): frame steps
  // stop early and a script ends as at its `quit` step.
  static bool Stopped();
  static void Frames(int n);
  static void Seconds(double seconds);
  // Runs frames until `nameOrPath` is active in its hierarchy (checked before each frame), at most
  // `maxSeconds` of frames. False when it did not come up in time.
  static bool WaitFor(std::string_view nameOrPath, double maxSeconds);
  static void Down(int finger, eng::Vec2 screen);
  static void Move(int finger, eng::Vec2 screen);
  static void Up(int finger);
  // Down, one frame, up, one frame (on which the release is seen).
  static void Tap(eng::Vec2 screen);
  static void Clock(double seconds);

  static bool Screenshot(const std::string& path);
  // The state dump: {"frame", "time", "wallClock", "scene", "objects": [...], "store": {...}}.
  static std::string DumpJson();
  static bool WriteDump(const std::string& path);
};

}  // namespace Pelkin
