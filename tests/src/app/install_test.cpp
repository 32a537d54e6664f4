// The game installed as a desktop game: `cmake --install` into a fresh prefix, the files a desktop
// needs, their validators, and the installed program finding its assets from any folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Installs the built game once into a temporary prefix, then inspects that tree and runs its
// program as a desktop user would. Each external command goes through one helper, which returns
// the exit code together with the merged output, so a failed check can print what the tool said.
// The tests share the one installed tree and only read it or run from it; the files a play run
// writes go to a separate folder.
struct ShellRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Runs a shell command line made only of our own paths (no outside input).
ShellRun Shell(const std::string& command) {
  ShellRun r;
  // In an `&&` chain the appended redirect binds to the last command, which is the one whose
  // messages the tests read.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int status = ::pclose(p);
  // WEXITSTATUS has a meaning only after a normal exit. A program killed by a signal gives -1, the
  // same as a shell that could not be started, so neither can pass for exit code 0.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Single quotes keep spaces and `$` literal for the shell. The path itself must not contain a
// single quote, which would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool OnPath(const std::string& tool) { return Shell("command -v " + tool).exitCode == 0; }

class InstallTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. `cmake --install` copies what is already built
  // and compiles nothing, so the build folder must be up to date.
  static void SetUpTestSuite() {
    prefix_ = new TempFolder;
    const ShellRun r = Shell(Quoted(PELKIN_CMAKE) + " --install " + Quoted(PELKIN_BUILD_DIR) + " --prefix " +
                        Quoted(prefix_->path()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  static std::string P(const std::string& relative) { return prefix_->File(relative); }
  // Static because the suite-wide set-up has no test object to store it in. It is null outside the
  // suite's run, so P() may be called only from within the tests.
  static inline TempFolder* prefix_ = nullptr;
};

TEST_F(InstallTest, ThePrefixHoldsTheProgramAssetsMenuEntryIconsAndMetainfo) {
  for (const char* file : {"bin/pelkin-pets", "share/pelkin-pets/art/ui/app_icon.svg",
                           "share/pelkin-pets/strings/en-US.json", "share/pelkin-pets/strings/ja-JP.json",
                           "share/pelkin-pets/shop/catalogue.json", "share/pelkin-pets/sounds",
                           "share/pelkin-pets/music", "share/applications/com.pelkin.app.pets.free.desktop",
                           "share/icons/hicolor/scalable/apps/com.pelkin.app.pets.free.svg",
                           "share/icons/hicolor/48x48/apps/com.pelkin.app.pets.free.png",
                           "share/icons/hicolor/256x256/apps/com.pelkin.app.pets.free.png",
                           "share/icons/hicolor/512x512/apps/com.pelkin.app.pets.free.png",
                           "share/metainfo/com.pelkin.app.pets.free.metainfo.xml"})
    EXPECT_TRUE(fs::exists(P(file))) << file;
  EXPECT_TRUE((fs::status(P("bin/pelkin-pets")).permissions() & fs::perms::owner_exec) != fs::perms::none);
  // The existence check above also passes for an empty folder, so the sounds need this one as
  // well.
  EXPECT_FALSE(fs::is_empty(P("share/pelkin-pets/sounds")));
}

TEST_F(InstallTest, TheMenuEntryPassesDesktopFileValidate) {
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is missing (Debian desktop-file-utils)";
  const ShellRun r = Shell("desktop-file-validate " + Quoted(P("share/applications/com.pelkin.app.pets.free.desktop")));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The validator can exit with 0 and still print warnings; stderr is merged into the output, so
  // an empty string rules those out too.
  EXPECT_EQ(r.output, "") << "no warnings either";
}

TEST_F(InstallTest, TheMetainfoPassesAppstreamcliValidate) {
  if (!OnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is missing (Debian appstream)";
  // `--no-net` keeps the result independent of a network connection.
  const ShellRun r = Shell("appstreamcli validate --no-net " + Quoted(P("share/metainfo/com.pelkin.app.pets.free.metainfo.xml")));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(InstallTest, TheInstalledProgramFindsItsAssetsFromAnyFolderAndAssetsOverrides) {
  TempFolder elsewhere;
  elsewhere.Write("play.script", "seconds 1\ndump state.json\nquit\n");
  // The `cd` makes the script, the data folder and the dump relative to a folder without assets,
  // so the program cannot find them through the working directory. The dummy video and null audio
  // drivers let it run without a screen or sound card.
  const std::string run = "cd " + Quoted(elsewhere.path()) + " && SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null " +
                          Quoted(P("bin/pelkin-pets")) + " --script play.script --data-dir data --seed 1";
  ShellRun r = Shell(run);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Assets: " + P("share/pelkin-pets")), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("cannot be loaded"), std::string::npos) << r.output;
  // The dump appears only if the script got past its first second of play.
  EXPECT_TRUE(fs::exists(elsewhere.File("state.json")));

  // Same folder and data as the first run, so state.json already exists and is not checked again;
  // only the reported asset folder should change.
  r = Shell(run + " --assets " + Quoted(PELKIN_SOURCE_ASSETS));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(std::string("Assets: ") + PELKIN_SOURCE_ASSETS), std::string::npos) << r.output;
}

TEST_F(InstallTest, VersionAndHelpPrintAndExitZero) {
  ShellRun r = Shell(Quoted(P("bin/pelkin-pets")) + " --version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "pelkin-pets 1.0.0\n");
  r = Shell(Quoted(P("bin/pelkin-pets")) + " --help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"usage: pelkin-pets", "--fullscreen", "--culture", "--data-dir", "--version"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
  // An unknown option must end with code 2, which a caller can tell from a normal exit.
  r = Shell(Quoted(P("bin/pelkin-pets")) + " --bogus");
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
