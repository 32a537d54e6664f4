/*
 * Exercises the stored preferences against a real folder on disk. Each test gets its own temporary
 * folder as the data folder, then loads, sets and saves through the static Preferences interface.
 * Because that state is shared by the whole process, the fixture resets it before and after each
 * test. The cases cover a simulated restart, files that cannot be parsed, and a folder that cannot
 * be created, with the log history as evidence of what was reported.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/data_folder.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::ClearHistory();
    eng::Log::SetEcho(false);
    eng::Preferences::ResetForTests();
    ASSERT_TRUE(eng::DataFolder::Init(dir.path()));
  }
  void TearDown() override {
    eng::Log::SetEcho(true);
    eng::WallClock::UseSystem();
    eng::Preferences::ResetForTests();
  }
  // GoogleTest builds a new fixture for each test, so this folder starts empty each time. It is
  // removed after TearDown has run.
  TempFolder dir;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  eng::Preferences::Load();
  EXPECT_FALSE(eng::Preferences::HasKey("Music"));
  EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 1);
  eng::Preferences::SetInt("Music", 0);
  eng::Preferences::SetInt("SFX", 1);
  eng::Preferences::SetString("Name", "Ann \"A\" \xE5\xB0\x8F");
  eng::Preferences::SetString("Digits", "12");
  eng::Preferences::SetInt("Changed", 5);
  eng::Preferences::SetString("Changed", "now text");
  eng::Preferences::Save(true);

  // Stands in for a restart: the values in memory are dropped, so what Load finds next can only
  // come from the file.
  eng::Preferences::ResetForTests();
  eng::Preferences::Load();
  EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 0);
  EXPECT_EQ(eng::Preferences::GetInt("SFX", 0), 1);
  EXPECT_EQ(eng::Preferences::GetString("Name", ""), "Ann \"A\" \xE5\xB0\x8F");
  // Each value keeps its type: a text never reads as an integer, nor the reverse.
  EXPECT_EQ(eng::Preferences::GetInt("Digits", -1), -1);
  EXPECT_EQ(eng::Preferences::GetString("Music", "d"), "d");
  EXPECT_EQ(eng::Preferences::GetString("Changed", ""), "now text");
  EXPECT_EQ(eng::Preferences::GetInt("Changed", -1), -1);
  EXPECT_TRUE(eng::Log::History().empty());
  EXPECT_EQ(dir.List(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndDefaultsApply) {
  // A fixed clock makes the stamp in the kept file's name predictable. All four bad files fall in
  // the same second, so their names would clash without a numeric suffix, and the fourth ends in
  // -3.
  eng::WallClock::Set(eng::WallClock::FromUtc({2026, 1, 2, 3, 4, 5, 0}));
  const std::string bad[] = {"{\"ints\":[{\"k\":\"Music\",\"v\":0}", "", "{\"ints\":[{\"k\":\"Music\",\"v\":\"0\"}]}",
                             "\x01 not json"};
  for (const std::string& content : bad) {
    dir.Write("preferences.json", content);
    eng::Log::ClearHistory();
    eng::Preferences::Load();
    EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 1);
    EXPECT_EQ(eng::Log::Count("Preferences file '" + dir.File("preferences.json") + "' cannot be used"), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("preferences.json")));
    eng::Preferences::SetInt("Music", 0);
    eng::Preferences::Save(false);
  }
  EXPECT_EQ(dir.Read("preferences.json.bad-20260102-030405"), bad[0]);
  EXPECT_EQ(dir.Read("preferences.json.bad-20260102-030405-3"), bad[3]);
  EXPECT_EQ(dir.List().size(), 5u);  // four kept aside and the new file
}

TEST_F(PreferencesTest, UnwritableFolderKeepsValuesInMemoryAndSaysSoOnce) {
  // A folder cannot be made below a regular file, so Init fails whatever permissions the test runs
  // with.
  dir.Write("file", "x");
  EXPECT_FALSE(eng::DataFolder::Init(dir.File("file/data")));
  eng::Preferences::Load();
  // Cleared after Load, so the single entry expected at the end comes from the five rounds of
  // setting and saving.
  eng::Log::ClearHistory();
  for (int i = 0; i < 5; ++i) {
    eng::Preferences::SetInt("SFX", i);
    eng::Preferences::Save(false);
  }
  EXPECT_EQ(eng::Preferences::GetInt("SFX", -1), 4);
  EXPECT_EQ(eng::Log::History().size(), 1u);
}

}  // namespace
