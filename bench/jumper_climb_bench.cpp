// A jumper climb of 500 rows along the path, headless: frame time early (rows 0-100) against late
// (rows 400-500) shows the cost stays flat as the world shifts down; resident memory at both
// points shows nothing piles up. A drawn climb at 1920x1080 gives the drawn frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/backend.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/scenes.h"
#include "src/minigames/jumper/jumper_controller_v2.h"

namespace {

using Pelkin::JumperControllerV2;

double ResidentMegabytes() {  // current, not peak
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct Climb : bench::BenchRoom {
  Climb() {
    Pelkin::SavedData::SetInt("MinigameLevel", 17);  // no gift row: the climb goes on
    Pelkin::SavedData::SetInt("JumperPlatforms", 0);
    eng::SceneManager::LoadScene(static_cast<int>(Pelkin::Scenes::Jumper));
    for (int i = 0; i < 120 && !JumperControllerV2::instance; ++i) Frames(1);
    Frames(40);
  }
  // The column of the path above the animal, as a player who never misses would choose.
  static void HopAlongPath(JumperControllerV2& j) {
    const int ring = j.rows->RingRow(j.animalY + 1);
    for (int c = 0; c < JumperControllerV2::gridWidth; ++c)
      if (j.rows->At(ring, c).path) return c > j.animalX ? j.GoRight() : j.GoLeft();
  }
};

void BM_JumperClimb500Rows(benchmark::State& state) {
  Climb climb;
  bench::FrameTimes early, wide, late;  // wide: after row 50 all seven columns are in use
  double rssEarly = 0, rssLate = 0;
  for (auto _ : state) {
    JumperControllerV2& j = *JumperControllerV2::instance;
    int rows = 0;
    while (rows < 500 && j.jumperState == Pelkin::JumperState::GAMEPLAY) {
      Climb::HopAlongPath(j);
      ++rows;
      for (int f = 0; f < 33; ++f) {  // 0.55 s: the hop and a moment on the platform
        const double us = bench::TimeUs([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
        if (rows <= 100) early.Add(us);
        if (rows > 100 && rows <= 200) wide.Add(us);
        if (rows > 400) late.Add(us);
      }
      if (rows == 100) rssEarly = ResidentMegabytes();
    }
    rssLate = ResidentMegabytes();
    state.counters["rows"] = rows;
  }
  state.counters["rows0_100_median_us"] = early.Us(50);
  state.counters["rows0_100_p95_us"] = early.Us(95);
  state.counters["rows100_200_median_us"] = wide.Us(50);
  state.counters["rows100_200_p95_us"] = wide.Us(95);
  state.counters["rows400_500_median_us"] = late.Us(50);
  state.counters["rows400_500_p95_us"] = late.Us(95);
  state.counters["rss_row100_MB"] = rssEarly;
  state.counters["rss_row500_MB"] = rssLate;
}

void BM_JumperClimbDrawn(benchmark::State& state) {
  Climb climb;
  bench::FrameTimes drawn;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    JumperControllerV2& j = *JumperControllerV2::instance;
    for (int rows = 0; rows < 40 && j.jumperState == Pelkin::JumperState::GAMEPLAY; ++rows) {
      Climb::HopAlongPath(j);
      for (int f = 0; f < 33; ++f) {
        drawn.Time([&] {
          Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
          eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
        });
      }
    }
  }
  state.counters["median_ms"] = drawn.Ms(50);
  state.counters["p99_ms"] = drawn.Ms(99);
}

BENCHMARK(BM_JumperClimb500Rows)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_JumperClimbDrawn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
