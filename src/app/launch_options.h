#pragma once
// Command-line options of pelkin-pets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pelkin {

struct LaunchOptions {
  bool headless = false;
  std::string script;   // headless script to run (implies headless)
  double autoplayMinutes = 0;  // > 0: a simulated child plays this many minutes (implies headless)
  std::string dataDir;  // private data folder; default: the platform's per-user folder
  std::optional<uint64_t> seed;
  std::optional<int64_t> nowUtcMicros;  // set wall clock; headless runs advance it with the frames
  static constexpr float kMinDt = 0.001f;  // so that a script's longest step stays countable in frames
  float dt = 1.0f / 60.0f;                 // headless frame time, seconds
  bool viewer = false;                  // start in the animal viewer instead of the game
  bool devTools = false;                // the spawn list in the room (World::ShopFake)
  bool realtime = false;                // headless frames paced to the wall clock (to hear or record a run)
  // Dates, numbers and language (--culture); empty: en-US dates and numbers, and the language of
  // the system's locale. Dates stay en-US then because the store keeps them in the culture's format.
  std::string culture;
  std::optional<int> utcOffsetMinutes;  // fixed local time offset (deterministic runs)
  std::string assets;                   // asset folder; default: next to the program, else the source tree
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;  // F11 toggles it while playing
  bool help = false;        // print the usage and exit
  bool version = false;     // print the version and exit

  // Parses argv; on a bad option returns nullopt and sets `error` to a line for the user.
  static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  static const char* Version();  // "pelkin-pets 1.0.0"
};

}  // namespace Pelkin
