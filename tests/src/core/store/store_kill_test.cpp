// A writer process killed at random moments while it saves: the store file must always be a whole
// save, never a mix or a fragment, and the next launch must start from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json.h"
#include "src/core/store/saved_data.h"
#include "src/core/store/saved_data_parser_pairs.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/tools/store_writer_values.h"

extern char** environ;

namespace {

// Starts the writer and returns once it has opened the store; -1 if it could not start.
pid_t StartWriter(const std::string& folder, int seed) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string seedText = std::to_string(seed);
  char* argv[] = {const_cast<char*>(PELKIN_STORE_WRITER), const_cast<char*>(folder.c_str()), seedText.data(),
                  nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, PELKIN_STORE_WRITER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  std::string line;
  char c;
  while (line != "ready\n" && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  if (line != "ready\n") {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

// Checks one store file against what the writer stores; returns its generation.
int CheckStore(const std::string& text, int expectedSession, std::string& playerId) {
  Pelkin::SavedDataParserPairs parsed;
  std::string error;
  EXPECT_TRUE(eng::FromJson(text, parsed, &error)) << error << "\n" << text.substr(0, 200);
  const auto& p = parsed.pairs;
  if (p.size() < 3) {
    ADD_FAILURE() << "only " << p.size() << " pairs";
    return 0;
  }
  EXPECT_EQ(p[0].k, "player_id");
  EXPECT_EQ(p[1].k, "session_num");
  EXPECT_EQ(p[2].k, "total_play_time");
  EXPECT_EQ(p[0].v.size(), 16u);
  if (playerId.empty()) playerId = p[0].v;
  EXPECT_EQ(p[0].v, playerId);
  EXPECT_EQ(p[1].v, std::to_string(expectedSession));
  EXPECT_EQ(p[2].v, "0");
  if (p.size() == 3) return 0;

  EXPECT_EQ(p[3].k, "gen");
  int generation = std::stoi(p[3].v);
  EXPECT_GT(generation, 0);
  EXPECT_EQ(p.size(), 4u + store_writer::KeyCount(generation)) << "generation " << generation;
  for (size_t j = 4; j < p.size(); ++j) {
    int i = static_cast<int>(j - 4);
    // JSON values come back plain: the reader undoes the escaping.
    if (p[j].k != store_writer::Key(i) || p[j].v != store_writer::Value(i, generation)) {
      ADD_FAILURE() << "pair " << j << " of generation " << generation << " is " << p[j].k << " = " << p[j].v;
      break;
    }
  }
  return generation;
}

TEST(StoreKillTest, AKilledWriterLeavesAWholeStoreThatTheNextLaunchReads) {
  TempFolder dir;
  std::mt19937 rng(20260506);
  std::string playerId;
  int lastGeneration = 0, killedWithTemp = 0;
  constexpr int kRuns = 30;
  for (int run = 1; run <= kRuns; ++run) {
    pid_t pid = StartWriter(dir.path(), run);
    ASSERT_GT(pid, 0) << "store writer did not start: " << PELKIN_STORE_WRITER;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself, status " << status;

    // The store, and at most the temporary file of the write that was cut short.
    const std::string temp = "saved_data.json.tmp" + std::to_string(pid);
    auto names = dir.List();
    if (names.size() == 2 && names[1] == temp) {
      ++killedWithTemp;
    } else {
      ASSERT_EQ(names, std::vector<std::string>{"saved_data.json"});
    }
    SCOPED_TRACE("run " + std::to_string(run));
    int generation = CheckStore(dir.Read("saved_data.json"), run, playerId);
    EXPECT_GE(generation, lastGeneration);
    lastGeneration = generation;
  }
  std::printf("[ info ] %d of %d kills left a temporary file; last generation %d\n", killedWithTemp, kRuns,
              lastGeneration);

  // The next launch in this process reads the last whole save and clears a cut-short write.
  dir.Write("saved_data.json.tmp99999", "{\"pairs\":[{\"k\":\"gen\",\"v\":\"-");
  eng::Log::SetEcho(false);
  ASSERT_TRUE(eng::DataFolder::Init(dir.path()));
  Pelkin::SavedData::Init();
  eng::Log::SetEcho(true);
  EXPECT_FALSE(Pelkin::SavedData::first_run);
  EXPECT_EQ(Pelkin::SavedData::session_num, kRuns + 1);
  EXPECT_EQ(Pelkin::SavedData::player_id, playerId);
  EXPECT_EQ(Pelkin::SavedData::GetInt("gen", -1), lastGeneration);
  EXPECT_EQ(dir.List(), std::vector<std::string>{"saved_data.json"});
}

}  // namespace
