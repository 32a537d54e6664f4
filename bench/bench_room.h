#pragma once
// The real game launched headless in a temporary data folder and played into the room, for
// benchmarks of whole frames.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "src/app/game_app.h"
#include "src/core/world/world.h"

namespace bench {

struct BenchRoom {
  static constexpr float kDt = 1.0f / 60;
  std::string dir;
  BenchRoom() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkin-bench-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dir = made;
    eng::Log::SetEcho(false);
    Pelkin::LaunchOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 1;
    o.nowUtcMicros = eng::WallClock::ParseIso8601("2026-12-23T09:00:00Z");
    o.utcOffsetMinutes = 0;
    Pelkin::GameApp::Launch(o);
    // Intro, loader and menu; then straight into the room.
    for (int i = 0; i < 400 && !(Pelkin::World::instance && Pelkin::World::instance->fade <= 0); ++i) Frames(1);
    Pelkin::World::instance->StartGameSave();
    Frames(120);
  }
  ~BenchRoom() {
    Pelkin::GameApp::Quit();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Log::SetEcho(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Pelkin::GameApp::Frame(kDt);
  }
};

}  // namespace bench
