// The machine's two table queries in a room of 18 adults (one of every kind) with the machine:
// MatchingScheme::TryMatch over every ordered pair of kinds in turn (run on each pod change), and
// PopupMatchingHint::CanMatch / CanMatchOptional over the whole table (run on each new animal and
// each pod change). With every kind owned each row's result is looked up and found: the longest
// scan CanMatch makes of the animal lists.
#include <benchmark/benchmark.h>

#include "bench/bench_room.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/machine/matching_scheme.h"
#include "src/machine/popup_matching_hint.h"

namespace {

using Pelkin::AnimalTypes;
using Pelkin::World;

struct MachineRoom : bench::BenchRoom {
  Pelkin::Machine* machine = nullptr;
  MachineRoom() {
    World& w = *World::instance;
    for (const auto& b : w.babyAnimals)
      if (b.Get()) eng::GameObject::Destroy(&b->gameObject());
    Frames(1);
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k)
      w.CreateGrownAnimal(static_cast<AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult,
                          {-16.0f + 2.0f * static_cast<float>(k - 1), w.GetYFromZ(1), 1});
    eng::GameObject* m = eng::Templates::Create(w.templateMatchingMachine, {0, 0, 3}, w.gameParent.Get());
    w.machine = m;
    machine = m->GetComponent<Pelkin::Machine>();
    Frames(2);
  }
};

void BM_TryMatch(benchmark::State& state) {
  MachineRoom room;
  const Pelkin::MatchingScheme& scheme = *Pelkin::MatchingScheme::instance;
  int a = 1, b = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scheme.TryMatch(static_cast<AnimalTypes>(a), static_cast<AnimalTypes>(b)));
    if (++b == Pelkin::kAnimalTypeCount) {
      b = 1;
      if (++a == Pelkin::kAnimalTypeCount) a = 1;
    }
  }
  state.counters["rows"] = static_cast<double>(scheme.combineArray.size());
}

void BM_CanMatch(benchmark::State& state) {
  MachineRoom room;
  const Pelkin::PopupMatchingHint& hint = *room.machine->matchingHint.Get();
  for (auto _ : state) benchmark::DoNotOptimize(hint.CanMatch());
  state.counters["adults"] = static_cast<double>(World::instance->animals.size());
}

void BM_CanMatchOptional(benchmark::State& state) {
  MachineRoom room;
  const Pelkin::PopupMatchingHint& hint = *room.machine->matchingHint.Get();
  for (auto _ : state) benchmark::DoNotOptimize(hint.CanMatchOptional());
}

BENCHMARK(BM_TryMatch)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CanMatch)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CanMatchOptional)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
