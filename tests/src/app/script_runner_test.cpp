// The scripted-play feature of the real program: pelkin-pets --headless --script, run as a child
// process the way a user or CI runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_folder.h"

namespace {

// Starts the game binary as a child process, waits for it to end and checks its exit code, its
// printed output and the files it leaves behind. StartGame forks and returns at once, RunGame adds
// the wait and collects a GameRun, and RunScript adds a script and fixed start values on top. The
// signal test uses StartGame directly, because it has to act while the game is still running. Each
// run has its own temporary folder for output, script and saved data, so no case sees what another
// one stored.
struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Starts the game binary with `args` (after the program name), output into `folder`/output.txt.
pid_t StartGame(const TempFolder& folder, std::vector<std::string> args) {
  const std::string out = folder.File("output.txt");
  // The program path becomes argv[0], which execv below also uses as the file to run. The vector
  // is a copy, so the caller's arguments stay as they were.
  args.insert(args.begin(), PELKIN_GAME_BINARY);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams are copies of one descriptor and share its file position, so stdout and stderr
    // are written one after the other and do not overwrite each other.
    dup2(fd, 1);
    dup2(fd, 2);
    // With the dummy video and null audio drivers, a windowed run needs no display and no sound
    // device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // As from a terminal, whatever the test runner ignores.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must not change or go away before execv.
    // The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers and stream
    // flushes copied from the test process, and 127 then shows up as the exit code.
    _exit(127);
  }
  return pid;
}

// A child ended by a signal has no exit code and gives -1, so a crash cannot be taken for the
// expected 0 or 2.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

GameRun RunGame(const TempFolder& folder, std::vector<std::string> args) {
  pid_t pid = StartGame(folder, std::move(args));
  int status = 0;
  // Waits for the end first, so the output file is complete when it is read.
  waitpid(pid, &status, 0);
  return {ExitCode(status), folder.Read("output.txt")};
}

// Runs the game headless on `script` with a fresh data folder inside `folder`.
GameRun RunScript(const TempFolder& folder, const std::string& script) {
  folder.Write("play.script", script);
  // Seed, start time and UTC offset are fixed, so runs can be repeated and a test can work out
  // which wall clock to expect.
  return RunGame(folder, {"--headless", "--data-dir", folder.File("data"), "--seed", "3", "--now",
                          "2026-12-23T09:00:00Z", "--utc-offset", "0", "--script", folder.File("play.script")});
}

// Returns a pointer into the dump, valid only while the dump lives and is not changed, or null
// when no object has exactly this path.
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
  // A failed run may have written no dump, so the test stops here with the game's output instead
  // of going on to parse it.
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::ifstream in(folder.File("dump.json"));
  nlohmann::json dump = nlohmann::json::parse(in);
  for (const char* key : {"frame", "time", "wallClock", "scene", "objects", "store"})
    EXPECT_TRUE(dump.contains(key)) << key;
  EXPECT_EQ(dump["scene"], "Game");
  EXPECT_GT(dump["frame"].get<int>(), 60);
  // The clock step moved the wall clock an hour on from where the frames had taken it.
  const double sinceStart = dump["wallClockUnix"].get<double>() - 1798016400.0;  // 2026-12-23T09:00:00Z
  // The clock should be ahead by the 3600 s step plus the time played. If the dump says 2.5 s, the
  // result must lie between 3601.4 and 3603.6.
  EXPECT_GE(sinceStart, 3600 + dump["time"].get<double>() - 1.1);  // whole seconds
  EXPECT_LE(sinceStart, 3600 + dump["time"].get<double>() + 1.1);
  // rfind from position 0 tests the start of the text only. The last digit of the seconds is left
  // open, so 10:00:00 to 10:00:09 pass.
  EXPECT_EQ(dump["wallClock"].get<std::string>().rfind("12/23/2026 10:00:0", 0), 0u) << dump["wallClock"];

  const nlohmann::json* consent = ObjectAt(dump, "UI/uiMenu/ToggleAbout");
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE((*consent)["active"].get<bool>());
  EXPECT_TRUE((*consent)["components"]["Toggle"]["isOn"].get<bool>()) << "the tap reached the tick box";
  ASSERT_EQ((*consent)["position"].size(), 3u);
  EXPECT_TRUE(dump["store"].is_object());
  EXPECT_FALSE(dump["store"].contains("LastTime")) << "not in the room yet";

  std::ifstream png(folder.File("menu.png"), std::ios::binary);
  // Filled with zeros, so a missing or short file fails the comparison. The letters PNG are bytes
  // 1 to 3 of the signature, hence the step past byte 0.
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
      // Numbers that are no time or place: refused before a frame runs or the clock moves.
      {"seconds nan\n", "script line 1: usage: seconds S (0 <= S <= 1000000)"},
      {"frames 1\nseconds inf\n", "script line 2: usage: seconds S (0 <= S <= 1000000)"},
      {"seconds 1e300\n", "script line 1: usage: seconds S (0 <= S <= 1000000)"},
      {"seconds 1000001\n", "script line 1: usage: seconds S (0 <= S <= 1000000)"},
      {"wait-for uiMenu nan\n", "script line 1: usage: wait-for NAME S (0 <= S <= 1000000)"},
      {"clock +1e300\n", "script line 1: usage: clock +S | clock -S"},
      {"clock +nan\n", "script line 1: usage: clock +S | clock -S"},
      {"clock -1e10\n", "script line 1: clock -1e10 leaves the years 1970 to 9999"},
      {"clock +2.6e11\n", "script line 1: usage: clock +S | clock -S"},
      {"clock +2.53e11\n", "script line 1: clock +2.53e11 leaves the years 1970 to 9999"},
      {"tap nan 5\n", "script line 1: usage: tap X Y | tap @NAME"},
      {"world-tap 1e300 0\n", "script line 1: usage: world-tap X Y"},
      {"down 0 inf 2\n", "script line 1: usage: down|move F X Y"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    GameRun r = RunScript(folder, c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    // Only part of the output is compared, as the game may print other lines around the message.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
  }
}

TEST(ScriptRunnerTest, ABadCommandLineValueStopsTheProgramWithStatusTwoAndSaysWhatIsWanted) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The table keeps pointers from c_str(), so this string must outlive it and stay unchanged.
  const std::string now = "--now needs a real time from 1970-01-01 to 9999-12-31";
  const Case cases[] = {
      {{"--now", "2026-12-23T-1:00:00Z"}, now.c_str()},       // hour -1
      {{"--now", "2027-02-31T09:00:00Z"}, now.c_str()},       // 31 February
      {{"--now", "2026-02-29T09:00:00Z"}, now.c_str()},       // not a leap year
      {{"--now", "-001-01-01T00:00:00Z"}, now.c_str()},       // year -1
      {{"--now", "1969-12-31T23:59:59Z"}, now.c_str()},       // before 1970
      {{"--now", "2026-12-23T09:00:00+99:99"}, now.c_str()},  // no such offset
      {{"--now", "2026-12-23T09:00:00+15:00"}, now.c_str()},
      {{"--now", "2026-12-23T09:00:60Z"}, now.c_str()},
      {{"--now", "2026-12-23T09:00:00.Z"}, now.c_str()},
      {{"--now", "2026-12-23T 9:00:00Z"}, now.c_str()},
      {{"--now", "2026-12-23T09:00:00Zjunk"}, now.c_str()},
      {{"--dt", "nan"}, "--dt needs seconds from 0.001 to 1"},
      {{"--dt", "1e-30"}, "--dt needs seconds from 0.001 to 1"},
      {{"--utc-offset", "900"}, "--utc-offset needs minutes"},
      {{"--window", "100000x100000"}, "--window needs a size like 1280x720"},
      {{"--culture", "klingon"}, "--culture needs one of en-US"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::vector<std::string> args = {"--headless", "--data-dir", folder.File("data")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameRun r = RunGame(folder, args);
    // The second argument, the bad value itself, labels a failure, so each row needs at least two
    // arguments.
    EXPECT_EQ(r.exitCode, 2) << c.args[1];
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args[1] << "\n" << r.output;
  }
}

// A run stopped by `timeout`, Ctrl-C or the system's shutdown quits as its `quit` step would: the
// quit hooks store the exit time and save, and the program ends by itself.
TEST(ScriptRunnerTest, SigtermAndSigintQuitTheGameAsQuitDoesHeadlessOrWindowed) {
  struct Case {
    const char* what;
    bool headless;
    int signal;
  };
  for (const Case& c : {Case{"headless SIGTERM", true, SIGTERM}, Case{"headless SIGINT", true, SIGINT},
                        Case{"windowed SIGTERM", false, SIGTERM}, Case{"windowed SIGINT", false, SIGINT}}) {
    TempFolder folder;
    folder.Write("play.script", "seconds 600\n");
    std::vector<std::string> args = {"--data-dir", folder.File("data"), "--window", "320x180"};
    if (c.headless) args.insert(args.end(), {"--realtime", "--script", folder.File("play.script")});
    pid_t pid = StartGame(folder, args);
    using Clock = std::chrono::steady_clock;
    // The signal should reach a game that is already up: before it handles signals, the default
    // action would kill it and the exit code would be -1. The loop therefore waits for the scene
    // line in the output, for at most 60 s.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (folder.Read("output.txt").find("Scene loaded: Game") == std::string::npos && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, c.signal), 0) << c.what;
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has ended and -1 on an
    // error. The call sits in the condition, so the loop needs no step of its own and stops on
    // either of the last two.
    for (auto end = Clock::now() + std::chrono::seconds(30); (done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < end;)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done == 0) {
      // SIGKILL cannot be caught, so the blocking wait after it returns and no process is left
      // running into the next case. The checks on a normal exit are then skipped.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << c.what << ": the game did not quit\n" << folder.Read("output.txt");
      continue;
    }
    // Code 0 means that the program ended by itself, as a death by the signal would give -1.
    EXPECT_EQ(ExitCode(status), 0) << c.what << "\n" << folder.Read("output.txt");
    EXPECT_NE(folder.Read("data/saved_data.json").find("\"appExitTime\""), std::string::npos)
        << c.what << ": the quit save did not run";
  }
}

}  // namespace
