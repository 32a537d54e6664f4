// Trash that nobody touches: the room with ten adults, headless and undrawn, once empty of trash
// and once with 1,500 pieces on the floor (what hours of play leave behind). Reports the median
// and 95th percentile of the frame times; the two medians should stay within about 10 % of each
// other. Also the autosave of the store such a room keeps (its trash list is most of it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/random.h"
#include "src/animals/animal_types.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"

namespace {

using Pelkin::World;

constexpr int kAdults = 10;
constexpr int kTrash = 1500;
constexpr int kFrames = 60 * 60;  // one minute at 60 frames a second

struct TrashRoom : bench::BenchRoom {
  explicit TrashRoom(int trash) {
    World& w = *World::instance;
    for (int k = 1; k <= kAdults; ++k) {
      const float x = -10.0f + 2.0f * static_cast<float>(k - 1);
      const float z = 0.5f + static_cast<float>(k % 5) * 0.4f;
      w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult, {x, w.GetYFromZ(z), z});
    }
    const int types = static_cast<int>(w.templatesTrash.size());
    for (int i = 0; i < trash; ++i) {
      int k = eng::Random::RangeInt(0, types - 2);
      if (k > 2) ++k;
      w.SpawnTrash(k, eng::Random::Range(1 - w.roomWidthLeft, w.roomWidthRight - 1), eng::Random::Range(0.0f, 2.0f));
    }
    Frames(120);
  }
};

void RoomFrames(benchmark::State& state, int trash) {
  TrashRoom room(trash);
  bench::FrameTimes times;
  times.Reserve(kFrames);
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i) times.Time([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
  state.counters["median_us"] = times.Us(50);
  state.counters["p95_us"] = times.Us(95);
  state.counters["trash"] = static_cast<double>(World::instance->listTrash.list.size());
  state.counters["animals"] = static_cast<double>(World::instance->animals.size());
}

void BM_RoomFrameNoTrash(benchmark::State& state) { RoomFrames(state, 0); }
void BM_RoomFrame1500Trash(benchmark::State& state) { RoomFrames(state, kTrash); }

// One autosave of the store of the room above: the whole file rebuilt and rewritten.
void BM_AutosaveStoreWith1500Trash(benchmark::State& state) {
  TrashRoom room(kTrash);
  Pelkin::SavedData::Save();
  for (auto _ : state) {
    Pelkin::SavedData::SetInt("Coins", static_cast<int>(state.iterations()));
    Pelkin::SavedData::Save();
  }
  state.counters["file_bytes"] = static_cast<double>(Pelkin::SavedData::LastSaveBytes());
}

BENCHMARK(BM_RoomFrameNoTrash)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_RoomFrame1500Trash)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_AutosaveStoreWith1500Trash)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
