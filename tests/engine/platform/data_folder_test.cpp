/*
 * Checks how DataFolder::Init picks and tests the folder for the game's data. Init creates what is
 * missing and tries a write, and its outcome is then read through Writable, Path and Join. Real
 * temporary folders are used, so links, existing files and leftovers are looked at on disk.
 * DataFolder keeps one current folder, so each Init replaces the result of the one before.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

TEST(DataFolderTest, CreatesMissingFoldersAndJoinsNames) {
  TempFolder dir;
  const std::string path = dir.File("a/b/c");
  ASSERT_TRUE(eng::DataFolder::Init(path));
  EXPECT_TRUE(eng::DataFolder::Writable());
  EXPECT_EQ(eng::DataFolder::Path(), path);
  EXPECT_EQ(eng::DataFolder::Join("x.json"), path + "/x.json");
  EXPECT_TRUE(dir.List() == std::vector<std::string>{"a"});
  EXPECT_TRUE(std::filesystem::is_empty(path));  // the probe is gone

  // A trailing slash must not reach Join, which would otherwise give "c//x.json".
  ASSERT_TRUE(eng::DataFolder::Init(path + "/"));
  EXPECT_EQ(eng::DataFolder::Join("x.json"), path + "/x.json");
}

TEST(DataFolderTest, TheWriteProbeNeitherFollowsALinkNorTouchesAnExistingFile) {
  TempFolder dir, outside;
  outside.Write("precious", "keep me");
  std::filesystem::create_directory(dir.File("data"));
  // What an older probe name could meet: a link out of the folder, or a file of the player's.
  std::filesystem::create_symlink(outside.File("precious"), dir.File("data/.write-probe"));
  dir.Write("data/.write-probe-000000", "mine");
  ASSERT_TRUE(eng::DataFolder::Init(dir.File("data")));
  EXPECT_TRUE(eng::DataFolder::Writable());
  EXPECT_EQ(outside.Read("precious"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("data/.write-probe")));
  EXPECT_EQ(dir.Read("data/.write-probe-000000"), "mine");
  // Two entries are the link and the player's file made above; a third would be a probe left
  // behind.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File("data"))) ++entries;
  EXPECT_EQ(entries, 2u) << "the probe is gone";
}

TEST(DataFolderTest, UnwritableFolderLogsOneLineAndStaysReadable) {
  TempFolder dir;
  dir.Write("file", "x");
  // A path below a regular file fails even for root, whom permission bits would not stop.
  const std::string path = dir.File("file/data");  // a file where a folder should be
  eng::Log::ClearHistory();
  eng::Log::SetEcho(false);
  EXPECT_FALSE(eng::DataFolder::Init(path));
  eng::Log::SetEcho(true);
  EXPECT_FALSE(eng::DataFolder::Writable());
  // Path keeps the requested folder after a failure, so files already there could still be looked
  // up.
  EXPECT_EQ(eng::DataFolder::Path(), path);
  ASSERT_EQ(eng::Log::History().size(), 1u);
  const std::string& line = eng::Log::History()[0];
  EXPECT_EQ(line.rfind("Data folder '" + path + "' cannot be written: ", 0), 0u) << line;
  EXPECT_NE(line.find("; the game keeps its data in memory only"), std::string::npos) << line;
}

}  // namespace
