/*
 * Drives the key/value store through its static interface and compares the result with the exact
 * bytes in the data folder, the in-memory pairs and the log history. The store's state is
 * process-wide, so a second Init in the same test plays the part of a relaunch: it reads back
 * whatever the last save left on disk. The fixture fixes the clock, the random seed and the frame
 * time, which makes player ids, set-aside file names and autosave moments predictable. Tests move
 * time with Frames, or call a save directly, and then look at the file.
 */
#include "src/core/store/saved_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "src/core/store/saved_data_parser_pairs.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using Pelkin::SavedData;
using Names = std::vector<std::string>;

// Millisecond 42, then 13 draws from 48..83 of std::mt19937_64 seeded with 7 (checked by hand).
constexpr const char* kPlayerId = "042RY4W51TW9PRLE";

// Key and value go in as they are, with no escaping, so a caller whose value holds quotes must
// pass the escaped form, as the JSON test does.
std::string PairText(const std::string& k, const std::string& v) {
  return "\t\t{\n\t\t\t\"k\":\"" + k + "\",\n\t\t\t\"v\":\"" + v + "\"\n\t\t}";
}

// Builds the whole file as the store lays it out: tabs for indentation, a comma after each pair
// but the last, and no newline after the closing brace. The order of the pairs counts, since
// callers compare the text byte for byte.
std::string FileText(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string s = "{\n\t\"pairs\":[\n";
  for (size_t i = 0; i < pairs.size(); ++i) s += PairText(pairs[i].first, pairs[i].second) + (i + 1 < pairs.size() ? ",\n" : "\n");
  return s + "\t]\n}";
}

// The store, log, clock, random generator and frame time are globals that outlive a test, so SetUp
// gives them known values. The folder is a member and therefore new for each test, which is why
// the first Init normally finds no store.
class SavedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::ClearHistory();
    eng::Log::SetEcho(false);
    ASSERT_TRUE(eng::DataFolder::Init(dir.path()));
    // The 42 ms become the first three characters of the player id, and the date and time become
    // the suffix of a file set aside.
    eng::WallClock::Set(eng::WallClock::FromUtc({2026, 5, 6, 7, 8, 9, 42}));
    eng::Random::Seed(7);
    // A quarter second is exact in binary, so four ticks add up to exactly the one second after
    // which a change is autosaved.
    eng::Time::deltaTime = 0.25f;
  }
  // Puts back the globals that other tests in the same process would otherwise inherit: log echo,
  // the system clock and a zero frame time.
  void TearDown() override {
    eng::Log::SetEcho(true);
    eng::WallClock::UseSystem();
    eng::Time::deltaTime = 0;
  }
  // Four frames make one second of play at the fixture's frame time.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) SavedData::Tick();
  }
  std::string StoreFile() const { return dir.Read("saved_data.json"); }
  // A parse failure is recorded without stopping the test, and the caller then gets whatever had
  // been filled in so far.
  static Pelkin::SavedDataParserPairs Parse(const std::string& text) {
    Pelkin::SavedDataParserPairs parsed;
    std::string error;
    EXPECT_TRUE(eng::FromJson(text, parsed, &error)) << error;
    return parsed;
  }

  TempFolder dir;
};

TEST_F(SavedDataTest, FirstLaunchWritesTheThreeSystemKeysAtOnce) {
  SavedData::Init();
  EXPECT_TRUE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 1);
  ASSERT_TRUE(SavedData::player_id);
  const std::string id = *SavedData::player_id;
  EXPECT_EQ(id, kPlayerId);
  EXPECT_EQ(StoreFile(), FileText({{"player_id", id}, {"session_num", "1"}, {"total_play_time", "0"}}));
  // The same content once more as a literal, so that a mistake in FileText cannot hide a change of
  // the file layout.
  EXPECT_EQ(StoreFile(),
            "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"player_id\",\n\t\t\t\"v\":\"" + id +
                "\"\n\t\t},\n\t\t{\n\t\t\t\"k\":\"session_num\",\n\t\t\t\"v\":\"1\"\n\t\t},\n\t\t{\n\t\t\t\"k\":"
                "\"total_play_time\",\n\t\t\t\"v\":\"0\"\n\t\t}\n\t]\n}");
  // Init has already saved, so nothing is left for the autosave to write.
  EXPECT_FALSE(SavedData::has_modifications);
  EXPECT_EQ(eng::Log::History(), Names{"SavedData doesn't exist, creating new."});
  EXPECT_EQ(dir.List(), Names{"saved_data.json"});
}

// Draws 4 x 60 = 240 ids, whose 13 random characters give 3120 samples. With 36 possible
// characters each should turn up about 87 times, so one that is missing points to a wrong range
// and not to bad luck.
TEST_F(SavedDataTest, PlayerIdsUseTheMillisecondAndAllThirtySixCharacters) {
  std::string seen;
  for (int ms : {0, 7, 999, 250}) {
    for (int i = 0; i < 60; ++i) {
      eng::WallClock::Set(eng::WallClock::FromUtc({2026, 1, 1, 0, 0, 0, ms}));
      // Without the file each Init is a first launch and draws a new id; otherwise the stored one
      // would be read back.
      std::filesystem::remove(dir.File("saved_data.json"));
      SavedData::Init();
      const std::string id = SavedData::player_id.value_or("");
      ASSERT_EQ(id.size(), 16u);
      // Three digits and the terminating null: 7 gives "007".
      char expected[4];
      std::snprintf(expected, sizeof expected, "%03d", ms);
      EXPECT_EQ(id.substr(0, 3), expected);
      seen += id.substr(3);
    }
  }
  EXPECT_EQ(seen.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    EXPECT_NE(seen.find(c), std::string::npos) << c;
}

TEST_F(SavedDataTest, SecondLaunchCountsTheSessionAndKeepsThePlayer) {
  SavedData::Init();
  const std::string id = *SavedData::player_id;
  SavedData::SetInt("coins", 12);
  Frames(10);  // 2.5 s of play
  SavedData::SaveDurable();

  // With another seed a newly drawn id would differ, so an equal id below must have come from the
  // file.
  eng::Random::Seed(99);
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::player_id, id);
  // The 2.5 seconds were stored as whole seconds, and a half goes to the even neighbour, so 2
  // comes back.
  EXPECT_EQ(SavedData::total_play_time, 2);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 12);
  // Rewritten during Init, with the keys in their first order.
  EXPECT_EQ(StoreFile(),
            FileText({{"player_id", id}, {"session_num", "2"}, {"total_play_time", "2"}, {"coins", "12"}}));
  EXPECT_EQ(eng::Log::Count("creating new"), 1u);
}

TEST_F(SavedDataTest, JsonValuesAreWrittenEscapedAndReadBackAfterARestart) {
  const std::string json = R"({"kind":"Cat","pos":{"x":1.5},"names":["a","b"]})";
  const std::string escaped = R"({\"kind\":\"Cat\",\"pos\":{\"x\":1.5},\"names\":[\"a\",\"b\"]})";
  SavedData::Init();
  // SetJSON keeps the escaped form in memory while SetString keeps the text as given. GetJSON has
  // to return the same plain JSON from either, and the save must not escape the first one a second
  // time.
  SavedData::SetJSON("escaped", json);
  SavedData::SetString("plain", json);  // the form a value has after loading
  EXPECT_EQ(SavedData::GetString("escaped", std::nullopt), escaped);
  EXPECT_EQ(SavedData::GetJSON("escaped", std::nullopt), json);
  EXPECT_EQ(SavedData::GetJSON("plain", std::nullopt), json);
  SavedData::Save();
  const std::string file = StoreFile();
  EXPECT_NE(file.find(PairText("escaped", escaped)), std::string::npos) << file;
  EXPECT_NE(file.find(PairText("plain", escaped)), std::string::npos) << file;

  SavedData::Init();
  // Parsing the file undid the escaping, so after a restart the value is held plain although
  // SetJSON had stored it escaped.
  EXPECT_EQ(SavedData::GetString("escaped", std::nullopt), json);
  EXPECT_EQ(SavedData::GetJSON("escaped", std::nullopt), json);
  EXPECT_EQ(SavedData::GetJSON("plain", std::nullopt), json);
  // Both forms still give the same file text.
  EXPECT_EQ(StoreFile(), FileText({{"player_id", *SavedData::player_id},
                                   {"session_num", "2"},
                                   {"total_play_time", "0"},
                                   {"escaped", escaped},
                                   {"plain", escaped}}));
}

TEST_F(SavedDataTest, PlainValuesAreWrittenRaw) {
  SavedData::Init();
  const std::string values[] = {"", "12", "-3", "Tom's hat {x}", "1,5", "a/b:c", "\xE5\xB0\x8F\xE7\x8C\xAB", "x}"};
  for (size_t i = 0; i < std::size(values); ++i) SavedData::SetString("key" + std::to_string(i), values[i]);
  SavedData::Save();
  const std::string file = StoreFile();
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_NE(file.find(PairText("key" + std::to_string(i), values[i])), std::string::npos) << values[i];
  SavedData::Init();
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(SavedData::GetString("key" + std::to_string(i), std::nullopt), values[i]);
}

TEST_F(SavedDataTest, ValuesOutsideTheGamesLimitsStillSurviveARestart) {
  // The game never stores these; if a bug does, the file must stay readable rather than lose it all.
  const std::pair<std::string, std::string> odd[] = {
      {"quote\"key", "v"}, {"q", "say \"hi\""}, {"bs", "a\\b\\"}, {"ctl", "line\nnext\ttab"},
      {"jsonbs", "{\\n}"}, {"jsonctl", "{\"a\":\"x\ny\"}"},
  };
  SavedData::Init();
  for (const auto& [k, v] : odd) SavedData::SetString(k, v);
  SavedData::Save();
  // Checked before the relaunch, because Init would set an invalid file aside and start a new
  // store, hiding the real cause behind missing keys.
  ASSERT_TRUE(eng::IsValidJson(StoreFile())) << StoreFile();
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  // The value of "jsonbs" is a backslash followed by the letter n between braces. It must come
  // back as those two characters and not as a newline.
  for (const auto& [k, v] : odd) EXPECT_EQ(SavedData::GetString(k, std::nullopt), v) << k;
}

TEST_F(SavedDataTest, ManyChangesInOneFrameGiveOneWriteOneSecondLater) {
  SavedData::Init();
  const std::string before = StoreFile();
  const uint64_t written = eng::Files::BytesWritten();
  for (int i = 0; i < 10; ++i) SavedData::SetInt(std::to_string(i) + "k", i);
  Frames(3);
  // Three frames are 0.75 s, still short of the second; the fourth frame below reaches it.
  EXPECT_EQ(eng::Files::BytesWritten(), written);
  EXPECT_EQ(StoreFile(), before);
  Frames(1);
  // The growth equals the size of one save, so the ten changes were written together.
  EXPECT_EQ(eng::Files::BytesWritten() - written, SavedData::LastSaveBytes());
  EXPECT_NE(StoreFile().find(PairText("9k", "9")), std::string::npos);
  // Five more seconds without a change write nothing, although the play time keeps growing.
  Frames(20);
  EXPECT_EQ(eng::Files::BytesWritten() - written, SavedData::LastSaveBytes());

  // Later changes do not push the autosave back.
  const uint64_t second = eng::Files::BytesWritten();
  SavedData::SetInt("a", 1);
  // The second runs from the first change: "a" is set at 0 s and "b" at 0.5 s, nothing is written
  // at 0.75 s, and the save comes at 1 s. Had "b" restarted the wait, it would have come at 1.5 s.
  Frames(2);
  SavedData::SetInt("b", 2);
  Frames(1);
  EXPECT_EQ(eng::Files::BytesWritten(), second);
  Frames(1);
  EXPECT_GT(eng::Files::BytesWritten(), second);
  EXPECT_EQ(SavedData::total_play_time, 24 * 0.25 + 4 * 0.25);
}

TEST_F(SavedDataTest, GetJsonAndGetStringDefaults) {
  SavedData::Init();
  EXPECT_EQ(SavedData::GetJSON("absent", std::nullopt), std::nullopt);
  EXPECT_EQ(SavedData::GetString("absent", std::nullopt), std::nullopt);
  EXPECT_EQ(SavedData::GetString("absent", "d"), "d");
  // The default passes through the same unescaping as a stored value, so a caller may give it in
  // escaped form.
  EXPECT_EQ(SavedData::GetJSON("absent", R"({\"a\":1})"), R"({"a":1})");
  EXPECT_EQ(SavedData::GetInt("absent", -5), -5);
  // Reading with a default does not create the key.
  EXPECT_FALSE(SavedData::HasKey("absent"));
}

TEST_F(SavedDataTest, ClearDeletesTheFileUntilTheNextChangeIsSaved) {
  SavedData::Init();
  const std::string id = *SavedData::player_id;
  SavedData::SetInt("coins", 40);
  SavedData::Save();
  // Clear empties the pairs and removes the file, but the session number, the first-run flag and
  // the player id stay in their fields. The next save writes them from there.
  SavedData::Clear();
  EXPECT_FALSE(std::filesystem::exists(dir.File("saved_data.json")));
  EXPECT_TRUE(SavedData::pairs().empty());
  EXPECT_EQ(SavedData::GetInt("coins", 0), 0);
  EXPECT_EQ(SavedData::session_num, 1);
  EXPECT_TRUE(SavedData::first_run);

  SavedData::SetInt("gift", 3);
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(dir.File("saved_data.json")));
  Frames(1);
  // "gift" comes first because it was set while the store was empty; the system keys were added
  // after it during the save. Four frames of play give the "1".
  EXPECT_EQ(StoreFile(), FileText({{"gift", "3"}, {"player_id", id}, {"session_num", "1"}, {"total_play_time", "1"}}));
}

TEST_F(SavedDataTest, PlayTimeIsRoundedHalfToEven) {
  const std::pair<double, const char*> cases[] = {
      {0.4, "0"}, {0.5, "0"}, {1.5, "2"}, {2.5, "2"}, {3.5, "4"}, {2.51, "3"}, {4.49, "4"}, {3e9, "2147483647"},
  };
  SavedData::Init();
  for (const auto& [seconds, text] : cases) {
    // Set directly on the field, without a setter. Save still has to bring the stored pair up to
    // date from it.
    SavedData::total_play_time = seconds;
    SavedData::Save();
    // The halves 0.5 and 2.5 go down to 0 and 2 while 1.5 and 3.5 go up to 2 and 4. The 3e9 case
    // is past the int range and is held at its maximum.
    EXPECT_EQ(SavedData::GetString("total_play_time", std::nullopt), text) << seconds;
    EXPECT_NE(StoreFile().find(PairText("total_play_time", text)), std::string::npos) << seconds;
  }
}

// The whole text must be an optional minus and digits within the int range, or the default is
// returned. So 2147483647 is read, 2147483648 is not, and "007" is decimal 7.
TEST_F(SavedDataTest, OnlyPlainDecimalIntegersAreRead) {
  const std::pair<const char*, int> cases[] = {
      {"12abc", -1}, {"", -1}, {"99999999999", -1}, {"1.5", -1}, {" 12", -1}, {"+5", -1}, {"-", -1},
      {"0x10", -1}, {"2147483648", -1}, {"12 ", -1}, {"-2147483648", INT_MIN}, {"2147483647", INT_MAX},
      {"007", 7}, {"-0", 0},
  };
  SavedData::Init();
  for (const auto& [text, expected] : cases) {
    SavedData::SetString("n", text);
    EXPECT_EQ(SavedData::GetInt("n", -1), expected) << '"' << text << '"';
  }
  // The figures read at Init fall back the same way.
  dir.Write("saved_data.json", FileText({{"player_id", "p"}, {"session_num", "x3"}, {"total_play_time", "1.5"}}));
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  // "x3" is not read as 3, so this launch counts as session 1 and not 4. The file itself was
  // readable, hence no first run.
  EXPECT_EQ(SavedData::session_num, 1);
  EXPECT_EQ(SavedData::total_play_time, 0);
}

TEST_F(SavedDataTest, UnreadableStoreFilesAreKeptAsideAndANewStoreStarts) {
  const std::string good = FileText({{"player_id", "123ABC"}, {"session_num", "4"}, {"coins", "9"}});
  // Covers text that is not JSON, a file cut in half, an empty file and valid JSON of the wrong
  // shape. The last case passes its length because its leading null byte would otherwise end the
  // string at once.
  const std::string cases[] = {
      "not json at all",
      good.substr(0, good.size() / 2),
      "",
      "{\"pairs\":{}}",
      "{\"pairs\":\"x\"}",
      "{\"pairs\":[\"x\"]}",
      "{\"pairs\":[{\"k\":1,\"v\":\"x\"}]}",
      "{\"pairs\":[{\"k\":\"a\",\"v\":2}]}",
      "[]",
      std::string("\x00\xff{", 3),
  };
  for (const std::string& bad : cases) {
    // A folder per case, since the clock stands still: a second file set aside in the same folder
    // would get a numbered name.
    TempFolder folder;
    ASSERT_TRUE(eng::DataFolder::Init(folder.path()));
    folder.Write("saved_data.json", bad);
    eng::Log::ClearHistory();
    SavedData::Init();
    SCOPED_TRACE(bad);
    EXPECT_TRUE(SavedData::first_run);
    EXPECT_EQ(SavedData::session_num, 1);
    EXPECT_FALSE(SavedData::HasKey("coins"));
    EXPECT_EQ(SavedData::player_id.value_or("").size(), 16u);
    EXPECT_EQ(folder.List(), (Names{"saved_data.json", "saved_data.json.corrupt-20260506-070809"}));
    EXPECT_EQ(folder.Read("saved_data.json.corrupt-20260506-070809"), bad);
    // Just the three system keys: nothing is salvaged from the unreadable file, not even from the
    // half that still held whole pairs.
    EXPECT_EQ(Parse(folder.Read("saved_data.json")).pairs.size(), 3u);
    ASSERT_EQ(eng::Log::History().size(), 2u);
    const std::string& line = eng::Log::History()[0];
    EXPECT_EQ(line.rfind("SavedData: '" + folder.File("saved_data.json") + "' cannot be used (", 0), 0u) << line;
    EXPECT_NE(line.find("kept aside as '" + folder.File("saved_data.json.corrupt-20260506-070809") + "'"),
              std::string::npos)
        << line;
    EXPECT_EQ(eng::Log::History()[1], "SavedData doesn't exist, creating new.");
  }
}

TEST_F(SavedDataTest, ASecondCorruptFileInTheSameSecondGetsItsOwnName) {
  dir.Write("saved_data.json", "bad 1");
  SavedData::Init();
  dir.Write("saved_data.json", "bad 2");
  SavedData::Init();
  EXPECT_EQ(dir.Read("saved_data.json.corrupt-20260506-070809"), "bad 1");
  // The first file set aside must not be overwritten, so the second takes the suffix "-1".
  EXPECT_EQ(dir.Read("saved_data.json.corrupt-20260506-070809-1"), "bad 2");
}

TEST_F(SavedDataTest, AKeyListedTwiceKeepsItsLastValueAtItsFirstPlace) {
  dir.Write("saved_data.json", FileText({{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}, {"b", "5"}}));
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  ASSERT_GE(SavedData::pairs().size(), 3u);
  EXPECT_EQ(SavedData::pairs()[0], (SavedData::Pair{"a", "3"}));
  EXPECT_EQ(SavedData::pairs()[1], (SavedData::Pair{"b", "5"}));
  EXPECT_EQ(SavedData::pairs()[2], (SavedData::Pair{"c", "4"}));
  // One line for the whole file, although both "a" and "b" are repeated.
  EXPECT_EQ(eng::Log::Count("lists keys more than once"), 1u);
  // No player id in the file: the field is null and is written as empty text.
  EXPECT_EQ(SavedData::player_id, std::nullopt);
  EXPECT_EQ(SavedData::GetString("player_id", std::nullopt), "");
}

TEST_F(SavedDataTest, UnwritableFolderKeepsTheStoreInMemoryAndSaysSoOnce) {
  dir.Write("file", "x");
  // "file" is a regular file, so no folder can be made beneath it. Unlike permission bits, this
  // also fails for a root user.
  EXPECT_FALSE(eng::DataFolder::Init(dir.File("file/data")));
  // Drops anything logged while the folder was being opened, so that the history compared below
  // starts with Init.
  eng::Log::ClearHistory();
  SavedData::Init();
  // Each round is a full second with a pending change, so a save falls due twenty times, yet the
  // message may appear once.
  for (int i = 0; i < 20; ++i) {
    SavedData::SetInt("coins", i);
    Frames(4);
  }
  SavedData::SaveDurable();
  EXPECT_EQ(SavedData::GetInt("coins", 0), 19);
  EXPECT_EQ(eng::Log::History(), (Names{"SavedData doesn't exist, creating new.",
                                        "SavedData: the data folder is not writable; the store is kept in memory only"}));
  EXPECT_EQ(dir.List(), Names{"file"});
}

TEST_F(SavedDataTest, FailingWritesAreReportedOncePerRunOfFailures) {
  SavedData::Init();
  // A folder in the file's place makes every replace fail.
  std::filesystem::remove(dir.File("saved_data.json"));
  // The inner "x" matters: a file cannot be renamed over a folder, and a folder that is not empty
  // is not easily removed either.
  std::filesystem::create_directories(dir.File("saved_data.json/x"));
  for (int i = 0; i < 5; ++i) {
    SavedData::SetInt("coins", i);
    Frames(4);
  }
  EXPECT_EQ(eng::Log::Count("SavedData not saved"), 1u);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 4);
  std::filesystem::remove_all(dir.File("saved_data.json"));
  // A save that succeeds ends the run of failures, so the next failure is reported again and the
  // count below reaches 2.
  SavedData::Save();
  // The three system keys and "coins".
  EXPECT_EQ(Parse(StoreFile()).pairs.size(), 4u);
  std::filesystem::remove(dir.File("saved_data.json"));
  std::filesystem::create_directories(dir.File("saved_data.json/x"));
  SavedData::Save();
  EXPECT_EQ(eng::Log::Count("SavedData not saved"), 2u);
}

TEST_F(SavedDataTest, LeftoverTemporaryFilesAreRemovedAtInit) {
  SavedData::Init();
  // Holds a fragment of JSON. It must be deleted unread, while the whole store beside it is used
  // as usual.
  dir.Write("saved_data.json.tmp4242", "{\"pairs\":[{\"k\"");
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(dir.List(), Names{"saved_data.json"});
}

TEST_F(SavedDataTest, EveryFilesLeftoverTemporaryIsRemovedAtInitAndNothingElse) {
  // A run killed while a painting or a hat was saved leaves its temporary file next to it.
  for (const char* name : {"Picture0.png", "Picture0.png.tmp4242", "HatCat.png.tmp17", "app_config.xml.tmp9",
                           "notes.tmp", "Picture1.png.tmpx", ".tmp12"})
    dir.Write(name, "x");
  SavedData::Init();
  // What goes is a name followed by ".tmp" and digits. "notes.tmp" has no digits,
  // "Picture1.png.tmpx" has a letter instead, and ".tmp12" has no name in front, so these three
  // stay.
  EXPECT_EQ(dir.List(), (Names{".tmp12", "Picture0.png", "Picture1.png.tmpx", "notes.tmp", "saved_data.json"}));
}

}  // namespace

TEST_F(SavedDataTest, BytesThatAreNotUtf8AreMendedSoTheNextLaunchStillReadsTheStore) {
  // Each byte that cannot be part of valid UTF-8 becomes one U+FFFD, the bytes EF BF BD. The
  // two-byte overlong slash therefore gives two of them and the three-byte surrogate gives three.
  const struct {
    const char* name;
    std::string in, stored;
  } cases[] = {
      {"lone continuation", "a\x80z", "a\xEF\xBF\xBDz"},
      {"cut short at the end", "ab\xC3", "ab\xEF\xBF\xBD"},
      {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate", "x\xED\xA0\x80", "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"json value", "{\"n\":\"\xFF\"}", "{\"n\":\"\xEF\xBF\xBD\"}"},
      {"valid text stays", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xB1", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xB1"},
  };
  SavedData::Init();
  SavedData::SetInt("Coins", 77);
  for (const auto& c : cases) SavedData::SetString(c.name, c.in);
  // Keys are mended like values, so after the restart this one is found under its mended name.
  SavedData::SetString("key\xFE", "v");
  // The message comes when the value is set, before any save.
  EXPECT_TRUE(eng::Log::Contains("SavedData: 'lone continuation' held bytes that are not UTF-8"));
  EXPECT_FALSE(eng::Log::Contains("'valid text stays' held bytes"));
  SavedData::Save();
  ASSERT_TRUE(eng::IsValidJson(StoreFile()));

  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run) << "the store was not set aside";
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 77);
  for (const auto& c : cases) EXPECT_EQ(SavedData::GetString(c.name, std::nullopt), c.stored) << c.name;
  EXPECT_EQ(SavedData::GetString("key\xEF\xBF\xBD", std::nullopt), "v");
}

TEST_F(SavedDataTest, TheStoreNeverGrowsPastWhatItsReaderTakes) {
  SavedData::Init();
  SavedData::SetInt("Coins", 77);
  // Values with quotes grow when they are written escaped, so the file is larger than the map.
  const std::string quoted = "{" + std::string(1 << 20, '"') + "}";
  int taken = 0;
  for (int i = 0; i < 40; ++i) {
    SavedData::SetJSON("Big" + std::to_string(i), quoted);
    // A refused value leaves its key absent. The values are equally large, so the accepted ones
    // are the first ones, and the last of them is number taken - 1.
    taken += SavedData::HasKey("Big" + std::to_string(i)) ? 1 : 0;
  }
  EXPECT_GT(taken, 3);
  EXPECT_LT(taken, 40) << "the last values are refused";
  EXPECT_EQ(eng::Log::Count("over its limit of 16777216"), 1u) << "said once";
  // A change that does not make the file larger is still taken.
  SavedData::SetString("Big0", "small");
  EXPECT_EQ(SavedData::GetString("Big0", std::nullopt), "small");
  // Fits again, because "small" had freed the space this same value took before.
  SavedData::SetJSON("Big0", quoted);
  SavedData::Save();
  EXPECT_LE(StoreFile().size(), SavedData::kMaxFileBytes);
  EXPECT_EQ(StoreFile().size(), SavedData::LastSaveBytes());

  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run) << "what was written can be read";
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 77);
  EXPECT_TRUE(SavedData::HasKey("Big" + std::to_string(taken - 1)));
}

TEST_F(SavedDataTest, StoredTimesPastTheThirtyTwoBitRangeKeepTheirDecimalText) {
  SavedData::Init();
  // Past 2147483647, the largest 32-bit int, so it needs the 64-bit setter and getter. The smaller
  // "today" fits both, and GetInt must still read what SetInt64 wrote.
  SavedData::SetInt64("appExitTime", 2200000000LL);
  SavedData::SetInt64("today", 1798000000LL);
  SavedData::Save();
  EXPECT_NE(StoreFile().find(PairText("appExitTime", "2200000000")), std::string::npos);
  SavedData::Init();
  EXPECT_EQ(SavedData::GetInt64("appExitTime", 0), 2200000000LL);
  EXPECT_EQ(SavedData::GetInt("today", 0), 1798000000) << "today's values read as before";
  EXPECT_EQ(SavedData::GetInt64("today", 0), 1798000000LL);
}
