// World::LoadData of a full room: an adult of every kind, every bed kind, 40 trash pieces and 10
// gift boxes, restored from the store. Each repetition empties the room first (untimed).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "src/animals/animal_types.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "bench/bench_room.h"

namespace {

using Pelkin::SavedData;
using Pelkin::World;

// Writes a full room's save data into the running game's store, then times World::LoadData
// rebuilding the room from it. The base BenchRoom launches the game before the FullStore
// constructor body runs, so the writes reach a live store. Before each load EmptyRoom clears the
// room with the timer paused, which keeps the loads from piling up on one another.
struct FullStore : bench::BenchRoom {
  FullStore() {
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k) {
      const std::string name(Pelkin::AnimalTypeName(static_cast<Pelkin::AnimalTypes>(k)));
      SavedData::SetInt(name, static_cast<int>(Pelkin::AnimalLifeTypes::Adult));
      // The position goes under the same name as the life stage. Kinds stand two units apart: k =
      // 1 at x = -16, k = 2 at -14.
      World::SavePosition(name, {-16.0f + 2.0f * static_cast<float>(k - 1), 0, 1});
    }
    for (int b = 0; b < World::kBedKinds; ++b) {
      const std::string key = "Bed" + std::to_string(b);
      SavedData::SetInt(key, 1);
      World::SavePosition(key, {-18.0f + 3.0f * static_cast<float>(b), 0, 2.2f});
    }
    std::string trash = R"({"list":[)";
    // The first entry takes no leading comma, so the text stays valid JSON. x runs from -18 to 21
    // and the type cycles through 0, 1 and 2.
    for (int i = 0; i < 40; ++i)
      trash += std::string(i ? "," : "") + R"({"x":)" + std::to_string(-18 + i) + R"(,"z":1.5,"type":)" +
               std::to_string(i % 3) + R"(,"coinAmount":1})";
    SavedData::SetJSON("TrashList", trash + "]}");
    std::string gifts = R"({"list":[)";
    for (int i = 0; i < 10; ++i)
      gifts += std::string(i ? "," : "") + R"({"x":)" + std::to_string(-15 + 3 * i) + R"(,"z":1,"type":0,"coinAmount":10,"giftIndex":0})";
    SavedData::SetJSON("GiftList", gifts + "]}");
  }

  // The room as GameStopped leaves it: every restored object gone, the lists empty.
  static void EmptyRoom() {
    World& w = *World::instance;
    for (const auto& child : w.gameParent->children()) eng::GameObject::Destroy(child.get());
    w.animals.clear();
    w.babyAnimals.clear();
    w.newborns.clear();
    w.newbornsHatched.clear();
    w.toys.clear();
    w.beds.clear();
    w.listTrash.list.clear();
    w.listGifts.list.clear();
    w.skeletonIndex = 0;
    // One untimed frame runs on the emptied lists before the next load.
    Frames(1);
  }
};

void BM_LoadDataFullRoom(benchmark::State& state) {
  FullStore room;
  for (auto _ : state) {
    state.PauseTiming();
    FullStore::EmptyRoom();
    state.ResumeTiming();
    World::instance->LoadData();
  }
  // The room is emptied at the start of a pass, not the end, so these counts show what the last
  // load restored.
  World& w = *World::instance;
  state.counters["animals"] = static_cast<double>(w.animals.size());
  state.counters["beds"] = static_cast<double>(w.beds.size());
  state.counters["trash"] = static_cast<double>(w.listTrash.list.size());
  state.counters["gifts"] = static_cast<double>(w.listGifts.list.size());
}

BENCHMARK(BM_LoadDataFullRoom)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
