// The scripted-play feature of the real program: pelkin-pets --headless --script, run as a child
// process the way a user or CI runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_folder.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game headless on `script` with a fresh data folder inside `folder`.
GameRun RunScript(const TempFolder& folder, const std::string& script) {
  folder.Write("play.script", script);
  const std::string out = folder.File("output.txt");
  std::vector<std::string> args = {PELKIN_GAME_BINARY, "--headless", "--data-dir", folder.File("data"),
                                   "--seed", "3", "--now", "2026-12-23T09:00:00Z", "--utc-offset", "0",
                                   "--script", folder.File("play.script")};
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  GameRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  r.output = text.str();
  return r;
}

const nlohmann::json* ObjectAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

TEST(ScriptRunnerTest, PlaysIntoTheMenuTapsByPathAndWritesADumpAndAScreenshot) {
  TempFolder folder;
  GameRun r = RunScript(folder, "# comment line\n"
                            "wait-for uiMenu/PlayButton 20   # trailing comment\n"
                            "seconds 1   # the menu fades in; the fade overlay takes touches meanwhile\n"
                            "tap @ToggleAbout\n"
                            "frames 1\n"
                            "clock +3600\n"
                            "dump " + folder.File("dump.json") + "\n"
                            "screenshot " + folder.File("menu.png") + "\n"
                            "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::ifstream in(folder.File("dump.json"));
  nlohmann::json dump = nlohmann::json::parse(in);
  for (const char* key : {"frame", "time", "wallClock", "scene", "objects", "store"})
    EXPECT_TRUE(dump.contains(key)) << key;
  EXPECT_EQ(dump["scene"], "Game");
  EXPECT_GT(dump["frame"].get<int>(), 60);
  // The clock step moved the wall clock an hour on from where the frames had taken it.
  const double sinceStart = dump["wallClockUnix"].get<double>() - 1798016400.0;  // 2026-12-23T09:00:00Z
  EXPECT_GE(sinceStart, 3600 + dump["time"].get<double>() - 1.1);  // whole seconds
  EXPECT_LE(sinceStart, 3600 + dump["time"].get<double>() + 1.1);
  EXPECT_EQ(dump["wallClock"].get<std::string>().rfind("12/23/2026 10:00:0", 0), 0u) << dump["wallClock"];

  const nlohmann::json* consent = ObjectAt(dump, "UI/uiMenu/ToggleAbout");
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE((*consent)["active"].get<bool>());
  EXPECT_TRUE((*consent)["components"]["Toggle"]["isOn"].get<bool>()) << "the tap reached the tick box";
  ASSERT_EQ((*consent)["position"].size(), 3u);
  EXPECT_TRUE(dump["store"].is_object());
  EXPECT_FALSE(dump["store"].contains("LastTime")) << "not in the room yet";

  std::ifstream png(folder.File("menu.png"), std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(ScriptRunnerTest, AStepThatCannotBeDoneStopsTheRunWithStatusTwoNamingItsLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\njump 3\n", "script line 2: unknown step 'jump'"},
      {"frames x\n", "script line 1: usage: frames N"},
      {"\n# only a comment\ntap @NoSuchButton\n", "script line 3: no object named 'NoSuchButton'"},
      {"down 12 5 5\n", "script line 1: finger must be 0 to 9"},
      {"clock 5\n", "script line 1: usage: clock +S | clock -S"},
      {"wait-for NoSuchThing 0.1\n", "script line 1: 'NoSuchThing' did not appear within 0.1 s"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    GameRun r = RunScript(folder, c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
  }
}

}  // namespace
