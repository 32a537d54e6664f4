// Child process for the kill-during-write test: store_writer <datadir> <seed>
// Opens the store, prints "ready" and then saves ever larger stores in a loop until it is killed.
// Each save is one generation: "gen" holds its number and every key the value of that generation.
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "src/core/store/saved_data.h"
#include "tests/tools/store_writer_values.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_writer <datadir> <seed>\n");
    return 2;
  }
  eng::Log::SetEcho(false);
  if (!eng::DataFolder::Init(argv[1])) return 3;
  eng::Random::Seed(std::strtoull(argv[2], nullptr, 10));

  using Pelkin::SavedData;
  SavedData::Init();
  // Generations continue across runs, so every key in the file always has the latest one.
  int generation = SavedData::GetInt("gen", 0);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    ++generation;
    SavedData::SetInt("gen", generation);
    for (int i = 0; i < store_writer::KeyCount(generation); ++i) {
      std::string value = store_writer::Value(i, generation);
      if (store_writer::IsJson(i)) SavedData::SetJSON(store_writer::Key(i), value);
      else SavedData::SetString(store_writer::Key(i), value);
    }
    // Some durable saves too: their flush before the rename widens the window a kill can hit.
    if (generation % 3 == 0) SavedData::SaveDurable();
    else SavedData::Save();
  }
}
