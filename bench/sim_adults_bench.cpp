// The simulation frame (physics steps included, nothing drawn) against the number of adults in
// the room: 2 to 45 adults walking, kinds taken in turn (a kind repeats past the eighteenth), spread
// over the room in five depth lanes. A frame should cost at most in proportion to the adults.
#include <benchmark/benchmark.h>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "src/animals/animal_types.h"
#include "src/core/world/world.h"

namespace {

using Pelkin::World;

struct Adults : bench::BenchRoom {
  explicit Adults(int n) {
    World& w = *World::instance;
    w.roomWidthLeft = w.roomWidthRight = 20;
    for (int i = 0; i < n; ++i) {
      const int kind = 1 + i % (Pelkin::kAnimalTypeCount - 1);
      const float x = -18.0f + 36.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      const float z = 0.5f + static_cast<float>(i % 5) * 0.6f;
      w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(kind), Pelkin::AnimalLifeTypes::Adult, {x, w.GetYFromZ(z), z});
    }
    Frames(300);
  }
};

void BM_SimFrameByAdults(benchmark::State& state) {
  Adults room(static_cast<int>(state.range(0)));
  bench::FrameTimes times;
  for (auto _ : state) times.Time([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
  state.counters["median_us"] = times.Us(50);
  state.counters["p95_us"] = times.Us(95);
  state.counters["adults"] = static_cast<double>(World::instance->animals.size());
}

BENCHMARK(BM_SimFrameByAdults)->Arg(2)->Arg(6)->Arg(12)->Arg(18)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
