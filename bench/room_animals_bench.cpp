// Eighteen adults walking and bumping in the room, headless: the cost of one frame with its physics
// steps, without drawing and with the frame drawn at 1920x1080 into the offscreen surface.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/backend.h"
#include "src/animals/animal_types.h"
#include "src/app/game_app.h"
#include "src/core/world/world.h"

namespace {

using Pelkin::World;

struct Room {
  std::string dir;
  Room() {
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
    // Intro, loader, menu; then play straight into the room.
    for (int i = 0; i < 400 && !(World::instance && World::instance->fade <= 0); ++i) Pelkin::GameApp::Frame(o.dt);
    World::instance->StartGameSave();
    for (int i = 0; i < 120; ++i) Pelkin::GameApp::Frame(o.dt);
    World& w = *World::instance;
    w.roomWidthLeft = w.roomWidthRight = 20;
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k) {
      const float x = -16.0f + 2.0f * static_cast<float>(k - 1);
      const float z = 0.5f + static_cast<float>(k % 5) * 0.6f;
      w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult, {x, w.GetYFromZ(z), z});
    }
    for (int i = 0; i < 300; ++i) Pelkin::GameApp::Frame(o.dt);  // settled and walking
  }
  ~Room() {
    Pelkin::GameApp::Quit();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Log::SetEcho(true);
  }
};

void BM_RoomWithEighteenAdults(benchmark::State& state) {
  Room room;
  for (auto _ : state) Pelkin::GameApp::Frame(1.0f / 60);
  state.counters["animals"] = static_cast<double>(World::instance->animals.size());
}

void BM_RoomWithEighteenAdultsDrawn(benchmark::State& state) {
  Room room;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    Pelkin::GameApp::Frame(1.0f / 60);
    eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
  }
}

BENCHMARK(BM_RoomWithEighteenAdults)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomWithEighteenAdultsDrawn)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
