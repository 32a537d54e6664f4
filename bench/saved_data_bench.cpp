// Cost of one store save during play: the whole file is rebuilt and rewritten about once a second.
// A store of 400 keys, about 40 KB on disk, in a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "src/core/store/saved_data.h"

namespace {

using Pelkin::SavedData;

struct BenchFolder {
  std::string path;
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkin-bench-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Roughly the mix the room stores: short integers and positions, and JSON records.
void FillStore() {
  for (int i = 0; i < 400; ++i) {
    std::string key = "key" + std::to_string(i);
    if (i % 4 == 0)
      SavedData::SetJSON(key, "{\"kind\":\"Elephant\",\"state\":3,\"hat\":\"Hat" + std::to_string(i) +
                                  "\",\"timer\":\"12/23/2026 9:04:38 AM\",\"pos\":[" + std::to_string(i) +
                                  ",2,3],\"extra\":\"" + std::string(30, 'x') + "\"}");
    else
      SavedData::SetString(key, std::to_string(i * 37) + "." + std::string(36, '5'));
  }
}

void Save(benchmark::State& state, bool durable) {
  BenchFolder folder;
  eng::Log::SetEcho(false);
  eng::DataFolder::Init(folder.path);
  eng::Random::Seed(1);
  SavedData::Init();
  FillStore();
  SavedData::Save();
  const uint64_t before = eng::Files::BytesWritten();
  for (auto _ : state) {
    SavedData::SetInt("key1", static_cast<int>(state.iterations()));
    if (durable) SavedData::SaveDurable();
    else SavedData::Save();
  }
  state.counters["bytes_per_save"] = benchmark::Counter(
      static_cast<double>(eng::Files::BytesWritten() - before) / static_cast<double>(state.iterations()));
  state.counters["file_bytes"] = static_cast<double>(SavedData::LastSaveBytes());
  eng::Log::SetEcho(true);
}

void BM_SavedDataSave(benchmark::State& state) { Save(state, false); }
void BM_SavedDataSaveDurable(benchmark::State& state) { Save(state, true); }

BENCHMARK(BM_SavedDataSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SavedDataSaveDurable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
