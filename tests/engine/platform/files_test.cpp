/*
 * Runs atomic writes, reads, renames, removal and leftover cleanup against real folders on disk.
 * Each fixture test gets its own TempFolder and checks the folder listing as well as the return
 * value, so a stray temporary file fails a test even when the content is right. The log and the
 * wall clock are shared static state: SetUp empties and silences the log, and TearDown puts echo
 * and system time back for the tests that follow.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using Names = std::vector<std::string>;

// TempFolder::List sees only the top folder, so subfolders are listed here. Directory iteration
// has no defined order, hence the sort before names are compared.
Names TempFolderNames(const std::string& folder) {
  Names names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests count log lines or expect none, so lines from an earlier test must not linger.
    eng::Log::ClearHistory();
    eng::Log::SetEcho(false);
  }
  void TearDown() override {
    eng::Log::SetEcho(true);
    eng::WallClock::UseSystem();
  }
  TempFolder dir;
};

TEST_F(FilesTest, WriteAtomicReplacesContentAndLeavesNoTemporaryFile) {
  const std::string path = dir.File("a.json");
  for (bool durable : {false, true}) {
    // The counter keeps running, so only its growth is checked. "first!" and "second" are both six
    // bytes long, which lets one expected value serve both rounds; the second round replaces an
    // existing file.
    uint64_t before = eng::Files::BytesWritten();
    ASSERT_TRUE(eng::Files::WriteAtomic(path, durable ? "second" : "first!", durable));
    EXPECT_EQ(eng::Files::BytesWritten() - before, 6u);
    EXPECT_EQ(*eng::Files::ReadAll(path), durable ? "second" : "first!");
    EXPECT_EQ(dir.List(), Names{"a.json"});
  }
  // Empty content is a valid write: the result must be an optional holding "", not the nullopt
  // that stands for a failed read.
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "", false));
  EXPECT_EQ(eng::Files::ReadAll(path), std::optional<std::string>(""));
}

TEST_F(FilesTest, WriteAtomicNeverWritesThroughALinkNorIntoALeftoverFile) {
  TempFolder outside;
  outside.Write("precious", "keep me");
  std::filesystem::create_directory(dir.File("data"));
  const std::string path = dir.File("data/store.json");
  // This repeats the name WriteAtomic gives its temporary file, the path plus ".tmp" plus the
  // process id. If that scheme changes, change it here too, or the planted link and leftover are
  // never met and the test proves nothing.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  // A link where the temporary file goes, then a leftover file there, then a link in place of the
  // file itself: each time the new content lands in the folder and nothing else changes.
  std::filesystem::create_symlink(outside.File("precious"), temp);
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "one", false));
  EXPECT_EQ(outside.Read("precious"), "keep me");
  EXPECT_EQ(*eng::Files::ReadAll(path), "one");

  // The leftover is longer than "two", so reusing it without truncating would leave its tail after
  // the new content.
  dir.Write("data/store.json.tmp" + std::to_string(::getpid()), "a long leftover from a crash");
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "two", true));
  EXPECT_EQ(*eng::Files::ReadAll(path), "two");

  std::filesystem::remove(path);
  std::filesystem::create_symlink(outside.File("precious"), path);
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "three", false));
  EXPECT_EQ(outside.Read("precious"), "keep me");
  // The rename replaces the link itself, so the path ends up as a regular file.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(*eng::Files::ReadAll(path), "three");
  EXPECT_EQ(TempFolderNames(dir.File("data")), Names{"store.json"});
}

TEST_F(FilesTest, FailedRenameLeavesTheOldContentAndRemovesTheTemporaryFile) {
  // A folder in the way of the rename: its content must survive and the temporary file must go.
  const std::string path = dir.File("store");
  std::filesystem::create_directory(path);
  // A file cannot be renamed over a folder, so the failure comes at the last step, when the
  // temporary file is already written.
  dir.Write("store/inside", "old");
  std::string error;
  EXPECT_FALSE(eng::Files::WriteAtomic(path, "new", true, &error));
  EXPECT_NE(error.find("replacing the old file failed"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("store/inside"), "old");
  EXPECT_EQ(dir.List(), Names{"store"});
  EXPECT_TRUE(eng::Log::History().empty());  // the reason went to error, not to the log

  // Without an error pointer the reason goes to the log, as a single line.
  EXPECT_FALSE(eng::Files::WriteAtomic(path, "new", false));
  EXPECT_EQ(eng::Log::Count("Cannot write '" + path + "'"), 1u);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldContent) {
  const std::string path = dir.File("a.json");
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "old content", false));
  // A file size limit makes the write itself fail part way.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Crossing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write return an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so the process may raise it again afterwards. Four of the 23 new
  // bytes fit, then writing fails.
  small.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  bool ok = eng::Files::WriteAtomic(path, "much longer new content", false, &error);
  // Limit and handler go back before the expectations, since test output sent to a file would be
  // subject to the same limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("writing failed"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("a.json"), "old content");
  EXPECT_EQ(dir.List(), Names{"a.json"});
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  std::string error;
  EXPECT_FALSE(eng::Files::WriteAtomic(dir.File("no/such.json"), "x", false, &error));
  EXPECT_NE(error.find("creating the temporary file failed"), std::string::npos) << error;
}

TEST_F(FilesTest, ReadAllReportsMissingFilesAndFolders) {
  std::string error;
  EXPECT_FALSE(eng::Files::ReadAll(dir.File("none"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(eng::Files::ReadAll(dir.path(), &error));
  // The text from the missing file is still in the string before this call, so the exact match
  // also shows that it was replaced.
  EXPECT_EQ(error, "it is a folder");
  EXPECT_FALSE(eng::Files::Exists(dir.File("none")));
  EXPECT_TRUE(eng::Files::Exists(dir.path()));
}

TEST_F(FilesTest, RemoveAndRename) {
  dir.Write("a", "1");
  EXPECT_TRUE(eng::Files::Rename(dir.File("a"), dir.File("b")));
  EXPECT_EQ(dir.List(), Names{"b"});
  // The first rename took "a" away. A missing source is a failure here, unlike for Remove below.
  EXPECT_FALSE(eng::Files::Rename(dir.File("a"), dir.File("c")));
  EXPECT_TRUE(eng::Files::Remove(dir.File("b")));
  EXPECT_TRUE(eng::Files::Remove(dir.File("b")));  // already gone counts as done
  EXPECT_TRUE(dir.List().empty());
  EXPECT_TRUE(eng::Files::SyncFolder(dir.path()));
}

TEST_F(FilesTest, RemoveLeftoverTempsTakesOnlyTheFilesTemporaries) {
  for (const char* name : {"s.json", "s.json.tmp123", "s.json.tmp9", "s.json.tmpx", "t.json.tmp5", "s.json.tmp"})
    dir.Write(name, "x");
  // A leftover is the exact file name, ".tmp" and then digits only. "s.json.tmp123" and
  // "s.json.tmp9" go; a bare ".tmp", the ending "x" and another file's temporary stay.
  eng::Files::RemoveLeftoverTemps(dir.File("s.json"));
  EXPECT_EQ(dir.List(), (Names{"s.json", "s.json.tmp", "s.json.tmpx", "t.json.tmp5"}));
}

TEST_F(FilesTest, RemoveAllLeftoverTempsTakesEveryFilesTemporariesOnly) {
  for (const char* name : {"s.json", "s.json.tmp123", "Picture0.png.tmp9", "a.tmp.tmp5", "s.json.tmpx", "s.json.tmp",
                           ".tmp5", "x.tmp5y"})
    dir.Write(name, "x");
  // Here any file name may come before the suffix, but there must be one: "a.tmp.tmp5" goes as a
  // temporary of "a.tmp", while ".tmp5" has nothing in front and stays. "x.tmp5y" stays because
  // its ending is not all digits.
  eng::Files::RemoveAllLeftoverTemps(dir.path());
  EXPECT_EQ(dir.List(), (Names{".tmp5", "s.json", "s.json.tmp", "s.json.tmpx", "x.tmp5y"}));
}

TEST_F(FilesTest, MoveAsideNamesByUtcTimeAndNeverReplaces) {
  // With the clock fixed, all three moves want the same name, which forces the "-1" and "-2"
  // endings. The 890 milliseconds do not show in the name.
  eng::WallClock::Set(eng::WallClock::FromUtc({2026, 3, 4, 5, 6, 7, 890}));
  for (int i = 0; i < 3; ++i) {
    dir.Write("p.json", "bad " + std::to_string(i));
    ASSERT_TRUE(eng::Files::MoveAside(dir.File("p.json"), "bad"));
  }
  EXPECT_EQ(dir.List(), (Names{"p.json.bad-20260304-050607", "p.json.bad-20260304-050607-1",
                               "p.json.bad-20260304-050607-2"}));
  EXPECT_EQ(dir.Read("p.json.bad-20260304-050607"), "bad 0");
  EXPECT_EQ(dir.Read("p.json.bad-20260304-050607-2"), "bad 2");
}

TEST(FilesPathTest, FolderOf) {
  EXPECT_EQ(eng::Files::FolderOf("/a/b/c.json"), "/a/b");
  // A file directly under the root keeps the slash as its folder, and a bare name below gives the
  // current folder, so the result is never empty in these cases.
  EXPECT_EQ(eng::Files::FolderOf("/c.json"), "/");
  EXPECT_EQ(eng::Files::FolderOf("c.json"), ".");
}

}  // namespace
