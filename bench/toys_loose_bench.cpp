// The loose-physics toys, headless, no drawing: the ball pit with an animal in it while the room's
// eighteen adults chase the ball, for 20, 40 and 80 pit balls (median and p95 microseconds a
// frame), and the frames from an instrument finger's Began to its note's source starting.
// The game launches once per process: run one case at a time (--benchmark_filter=/20, /40, /80,
// Instrument). "chasing" counts the adults still after the ball on the last frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/templates.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/app/game_driver.h"
#include "src/core/world/world.h"
#include "src/toys/instrument_note.h"
#include "src/toys/toy_ball.h"
#include "src/toys/toy_ball_pit.h"
#include "src/toys/toy_xylophone.h"

namespace {

using Pelkin::World;

template <class T>
T* Spawn(const char* name, float x, float z) {
  World& w = *World::instance;
  eng::GameObject* o = eng::Templates::Create(name, {x, w.GetYFromZ(z), z}, w.gameParent.Get());
  if (!o) return nullptr;
  w.toys.emplace_back(o);
  return o->GetComponent<T>();
}

struct Room : bench::BenchRoom {
  std::vector<Pelkin::AnimalBehaviour*> adults;
  Room() {
    World& w = *World::instance;
    w.roomWidthLeft = w.roomWidthRight = 20;
    // All within reach of the ball at x = 0.
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k) {
      const float x = -3.4f + 0.4f * static_cast<float>(k - 1);
      const float z = 0.5f + static_cast<float>(k % 5) * 0.5f;
      adults.push_back(w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult,
                                           {x, w.GetYFromZ(z), z}));
    }
    Frames(120);
  }
};

void BM_BallPitWithAnAnimalAndEighteenAdultsChasingTheBall(benchmark::State& state) {
  Room room;
  auto* pit = Spawn<Pelkin::ToyBallPit>("ToyBallPit", 9, 1);
  pit->ballCount = static_cast<int>(state.range(0));
  pit->timeInToy = 1e9f;  // the rider stays for the whole run
  auto* ball = Spawn<Pelkin::ToyBall>("ToyBall", 0, 1.5f);
  bench::BenchRoom::Frames(120);
  Pelkin::AnimalBehaviour* rider = room.adults.back();
  pit->EquipToy(*rider, false);
  bench::BenchRoom::Frames(120);
  bench::FrameTimes times;
  for (auto _ : state) {
    ball->interestTimer = Pelkin::ToyLooseBody::kInterestTime;  // as if the player keeps playing with it
    times.Time([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
  }
  int chasing = 0;
  for (const Pelkin::AnimalBehaviour* a : room.adults) chasing += a->interestedInBall ? 1 : 0;
  state.counters["median_us"] = times.Us(50);
  state.counters["p95_us"] = times.Us(95);
  state.counters["chasing"] = chasing;
  state.counters["pit_balls"] = static_cast<double>(pit->balls.size());
  state.counters["rider_in"] = pit->state == Pelkin::ToyState::Equipped ? 1 : 0;
}

void BM_InstrumentTouchToSoundFrames(benchmark::State& state) {
  Room room;
  auto* x = Spawn<Pelkin::ToyXylophone>("ToyXylophone", 9, 1);
  bench::BenchRoom::Frames(2);
  x->EquipToy(*room.adults.back(), false);
  bench::BenchRoom::Frames(120);
  double frames = 0, taps = 0;
  size_t bar = 0;
  for (auto _ : state) {
    Pelkin::InstrumentNote* n = x->notes[bar % x->notes.size()].Get();
    const int before = n->playCount;
    const auto at = Pelkin::GameDriver::WorldToScreen(n->transform().position());
    Pelkin::GameDriver::Down(0, *at);
    int f = 0;
    while (n->playCount == before && f < 10) {
      Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
      ++f;
    }
    frames += f;
    taps += 1;
    Pelkin::GameDriver::Up(0);
    Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
    ++bar;
  }
  // 1: the note's source starts in the frame that delivers the Began.
  state.counters["frames_to_sound"] = frames / taps;
  state.counters["figure_playing"] = x->FakeAnimalActive() ? 1 : 0;
}

BENCHMARK(BM_BallPitWithAnAnimalAndEighteenAdultsChasingTheBall)
    ->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_InstrumentTouchToSoundFrames)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
