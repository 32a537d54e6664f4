// A basketball shot in flight: three animals in the scene (one flying, two queued), the net and the
// basket, measured frame by frame from the shot until the animal has dropped through the ring,
// headless; then the same shot drawn at 1920x1080 into the offscreen surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/backend.h"
#include "src/core/world/scenes.h"
#include "src/minigames/basketball/basketball_animal.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/minigames/basketball/basketball_game_controller.h"

namespace {

using Pelkin::BasketballGameController;

constexpr float kScoringAngle = -26;
constexpr int kFlightFrames = 100;  // 1.7 s: out of the barrel, through the ring, onto the reward
constexpr int kShots = 12;

// A fresh basketball scene with the first animal loaded, then the shot.
void Shoot() {
  eng::SceneManager::LoadScene(static_cast<int>(Pelkin::Scenes::Basketball));
  bench::BenchRoom::Frames(2);
  for (int i = 0; i < 600; ++i) {
    const BasketballGameController* g = BasketballGameController::instance;
    if (g && g->state == Pelkin::BasketballGameState::Gameplay && g->cannon &&
        g->cannon->state == Pelkin::ToyState::Equipped)
      break;
    bench::BenchRoom::Frames(1);
  }
  Pelkin::BasketballCannon& c = *BasketballGameController::instance->cannon.Get();
  c.pivotRotTransform->transform().SetLocalAngleZ(kScoringAngle);
  c.EndRemove();
}

void Measure(benchmark::State& state, bool drawn) {
  bench::BenchRoom room;
  bench::FrameTimes frames;
  int scored = 0;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    for (int shot = 0; shot < kShots; ++shot) {
      Shoot();
      Pelkin::BasketballAnimal* flying = BasketballGameController::instance->gamePlayAnimals.front().Get();
      for (int f = 0; f < kFlightFrames; ++f) {
        frames.Time([&] {
          Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
          if (drawn) eng::Backend::ReadPixels(rgba, w, h);  // draws the frame
        });
      }
      if (flying && flying->state == Pelkin::BasketballAnimalState::AddToRow) ++scored;
    }
  }
  state.counters["scored_shots"] = scored;
  if (drawn) {
    state.counters["median_ms"] = frames.Ms(50);
    state.counters["p95_ms"] = frames.Ms(95);
  } else {
    state.counters["median_us"] = frames.Us(50);
    state.counters["p95_us"] = frames.Us(95);
  }
}

void BM_BasketballShotHeadless(benchmark::State& state) { Measure(state, false); }
void BM_BasketballShotDrawn(benchmark::State& state) { Measure(state, true); }

BENCHMARK(BM_BasketballShotHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_BasketballShotDrawn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
