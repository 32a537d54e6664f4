// A full room played for ten minutes of game time, headless and undrawn: an adult of every kind,
// every bed kind, hunger running and every animal that waits for food fed as the food box would.
// Reports the median and 95th percentile of the frame times (physics steps included) and the
// process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/templates.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"

namespace {

using Pelkin::World;

constexpr int kFrames = 10 * 60 * 60;  // ten minutes at 60 frames a second

struct FullRoom : bench::BenchRoom {
  FullRoom() {
    AddEveryAdult();
    AddEveryBed();
    Frames(60);
  }
  // The food box's drop: whoever waits for food and can eat, eats.
  // Returns how many were fed.
  static size_t FeedTheHungry() {
    size_t fed = 0;
    for (const auto& ref : World::instance->animals)
      if (Pelkin::AnimalBehaviour* a = ref.Get();
          a && a->state == Pelkin::AnimalState::WaitingForFood && a->CanEat()) {
        a->SetState(Pelkin::AnimalState::Eating);
        ++fed;
      }
    return fed;
  }
};

double PeakResidentMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_FullRoomTenMinutes(benchmark::State& state) {
  FullRoom room;
  bench::FrameTimes times;
  times.Reserve(kFrames);
  size_t meals = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      times.Time([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
      meals += FullRoom::FeedTheHungry();
    }
  }
  state.counters["median_us"] = times.Us(50);
  state.counters["p95_us"] = times.Us(95);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["animals"] = static_cast<double>(World::instance->animals.size());
  state.counters["beds"] = static_cast<double>(World::instance->beds.size());
  state.counters["meals"] = static_cast<double>(meals);
  state.counters["trash"] = static_cast<double>(World::instance->listTrash.list.size());
}

// One long run: the percentiles come from its 36,000 frames.
BENCHMARK(BM_FullRoomTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
