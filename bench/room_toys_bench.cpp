// The full room (an adult of every kind, every bed kind) with every toy that animals ride standing
// in it, each ridden in turn (the seesaw's two seats count as two places): the cost of a frame,
// headless and undrawn (median and p95 microseconds), and drawn at 1920x1080 into the offscreen
// surface (median and p99 milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/backend.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/toys/toy_base.h"

namespace {

using Pelkin::World;

constexpr double kSecondsPerRide = 4;  // a new rider every four seconds, round the places

struct ToyRoom : bench::BenchRoom {
  std::vector<Pelkin::ToyBase*> places;
  size_t next = 0;
  int rides = 0;  // rides started
  double sinceRide = kSecondsPerRide;

  ToyRoom() {
    World& w = *World::instance;
    AddEveryAdult();
    AddEveryBed();
    const Pelkin::ToyType kinds[] = {Pelkin::ToyType::Trampoline, Pelkin::ToyType::RockingHorse, Pelkin::ToyType::Seesaw,
                                     Pelkin::ToyType::Skate,      Pelkin::ToyType::Treadmill,    Pelkin::ToyType::Slide,
                                     Pelkin::ToyType::Plane};
    float x = -14;
    for (Pelkin::ToyType t : kinds) {
      const std::string name = "Toy" + std::string(Pelkin::ToyTypeName(t));
      if (eng::GameObject* o = eng::Templates::Create(name, {x, w.GetYFromZ(2.2f), 2.2f}, w.gameParent.Get()))
        w.toys.emplace_back(o);
      x += 4.5f;
    }
    w.roomWidthLeft = w.roomWidthRight = 20;
    Frames(60);
    for (const auto& ref : w.toys)
      if (eng::GameObject* o = ref.Get()) {
        std::vector<Pelkin::ToyBase*> seats;
        o->GetComponentsInChildren<Pelkin::ToyBase>(seats);
        places.insert(places.end(), seats.begin(), seats.end());
      }
  }

  // Every few seconds the next place gets a rider: the first free adult, put in as a drop does.
  void Play(double dt) {
    sinceRide += dt;
    if (sinceRide < kSecondsPerRide || places.empty()) return;
    sinceRide = 0;
    Pelkin::ToyBase* toy = places[next++ % places.size()];
    if (toy->state != Pelkin::ToyState::Empty) return;
    for (const auto& ref : World::instance->animals) {
      Pelkin::AnimalBehaviour* a = ref.Get();
      if (!a || (a->state != Pelkin::AnimalState::Walking && a->state != Pelkin::AnimalState::Waiting)) continue;
      a->transform().SetPosition(toy->SeatPosition() + eng::Vec3{0, 0.5f, 0});
      a->SetState(Pelkin::AnimalState::GetBackUp);
      toy->EquipToy(*a, false);
      if (toy->state == Pelkin::ToyState::Empty) {
        a->SetState(Pelkin::AnimalState::Walking);  // refused (its cool-down)
        continue;
      }
      ++rides;
      return;
    }
  }
};

void BM_RoomWithToysRidden(benchmark::State& state) {
  ToyRoom room;
  const int frames = static_cast<int>(room.places.size() * kSecondsPerRide * 60 * 3);  // three rounds
  bench::FrameTimes times;
  times.Reserve(static_cast<size_t>(frames));
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      room.Play(bench::BenchRoom::kDt);
      times.Time([] { Pelkin::GameApp::Frame(bench::BenchRoom::kDt); });
    }
  }
  state.counters["median_us"] = times.Us(50);
  state.counters["p95_us"] = times.Us(95);
  state.counters["places"] = static_cast<double>(room.places.size());
  state.counters["rides"] = room.rides;
  state.counters["animals"] = static_cast<double>(World::instance->animals.size());
  state.counters["beds"] = static_cast<double>(World::instance->beds.size());
}

void BM_RoomWithToysRiddenDrawn(benchmark::State& state) {
  ToyRoom room;
  const int frames = static_cast<int>(room.places.size() * kSecondsPerRide * 60);  // one round
  bench::FrameTimes times;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      room.Play(bench::BenchRoom::kDt);
      times.Time([&] {
        Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
        eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
      });
    }
  }
  state.counters["median_ms"] = times.Ms(50);
  state.counters["p99_ms"] = times.Ms(99);
  state.counters["width"] = w;
  state.counters["height"] = h;
}

BENCHMARK(BM_RoomWithToysRidden)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_RoomWithToysRiddenDrawn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
