// The game binary heard from outside: OpenAL Soft's wave-file output records a --realtime run,
// and a run without any audio device stays silent with one log line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"

extern char** environ;

namespace Pelkin {
namespace {

namespace fs = std::filesystem;

class SoundRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pelkin-rec-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the game headless with `script`; the environment is ours with `env` laid over it.
  // Returns the exit status; stderr ends up in stderr_.
  int RunGame(const std::string& script, const std::vector<std::string>& extraArgs, const std::vector<std::string>& env) {
    std::ofstream(dir_ / "play.script") << script;
    std::vector<std::string> args = {PELKIN_GAME_BINARY, "--headless", "--data-dir", (dir_ / "data").string(),
                                     "--seed", "1", "--script", (dir_ / "play.script").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<std::string> vars = env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      bool replaced = false;
      for (const auto& mine : env) replaced |= v.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
      if (!replaced) vars.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string err = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, PELKIN_GAME_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(err);
    std::ostringstream ss;
    ss << in.rdbuf();
    stderr_ = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string stderr_;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST_F(SoundRecordingTest, ARealtimeRunIsRecordedThroughTheWaveOutput) {
  fs::path wav = dir_ / "heard.wav";
  std::ofstream(dir_ / "alsoft.conf") << "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" << wav.string() << "\n";
  // The menu is up after about four seconds; the music toggle clicks (over the music, if any).
  int rc = RunGame("seconds 4\ntap @ToggleMusic\nseconds 0.5\nquit\n", {"--realtime"},
                   {"ALSOFT_CONF=" + (dir_ / "alsoft.conf").string(), "ALSOFT_DRIVERS=wave", "SDL_VIDEODRIVER=dummy"});
  ASSERT_EQ(rc, 0) << stderr_;
  std::string err;
  auto heard = eng::WavFile::Read(wav.string(), err);
  ASSERT_TRUE(heard) << err;
  // The device records for as long as the run lasts: about 4.5 s when the frames were paced to the
  // wall clock, a fraction of a second when they were not.
  EXPECT_GT(heard->seconds(), 4.3) << "the run was not paced to the wall clock";
  size_t loud = 0;
  for (int16_t s : heard->samples) loud += std::abs(s) > 330;  // above -40 dBFS
  EXPECT_GT(loud, 200u) << "the recording is silent";
}

TEST_F(SoundRecordingTest, WithoutAnyAudioDeviceTheGameRunsSilentWithOneLogLine) {
  int rc = RunGame("seconds 4.5\ntap @ToggleMusic\nseconds 0.5\nquit\n", {},
                   {"ALSOFT_DRIVERS=no-such-driver", "SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(rc, 0) << stderr_;
  EXPECT_EQ(Count(stderr_, "No audio device could be opened"), 1u) << stderr_;
  EXPECT_EQ(Count(stderr_, "Audio output"), 0u) << stderr_;
}

}  // namespace
}  // namespace Pelkin
