// Eighteen adults walking and bumping in the room, headless: the cost of one frame with its physics
// steps, without drawing and with the frame drawn at 1920x1080 into the offscreen surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/platform/backend.h"
#include "src/animals/animal_types.h"
#include "src/core/world/world.h"

namespace {

using Pelkin::World;

// The room with an adult of every kind, settled and walking.
struct Room : bench::BenchRoom {
  Room() {
    World& w = *World::instance;
    w.roomWidthLeft = w.roomWidthRight = 20;
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k) {
      const float x = -16.0f + 2.0f * static_cast<float>(k - 1);
      const float z = 0.5f + static_cast<float>(k % 5) * 0.6f;
      w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult, {x, w.GetYFromZ(z), z});
    }
    Frames(300);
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
  bench::FrameTimes times;
  for (auto _ : state) {
    times.Time([&] {
      Pelkin::GameApp::Frame(1.0f / 60);
      eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
    });
  }
  // Per-frame percentiles of this repetition.
  state.counters["median_ms"] = times.Ms(50);
  state.counters["p99_ms"] = times.Ms(99);
}

BENCHMARK(BM_RoomWithEighteenAdults)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomWithEighteenAdultsDrawn)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
