// The autoplayer: a simulated child plays the real game (fresh data folder, set clock, seeded) and
// its diary and summary line tell what it got.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "src/app/autoplay.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

TEST(AutoplayTest, TenMinutesOfPlayFromAFreshFolderGetAKindAndAToyFromAGiftAndEndWithOneSummaryLine) {
  test::GameHarness game;  // the data folder, clock and seed of every test; the autoplayer launches
  game.options.autoplayMinutes = 10;
  std::ostringstream out;
  ASSERT_EQ(Autoplay::Run(game.options, out), 0);
  const std::string text = out.str();

  const std::regex summary(R"(autoplay: (\d+) minutes, (\d+) kinds, (\d+) toys, (\d+) beds, (\d+) games played, (\d+) coins earned)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, summary)) << text;
  EXPECT_EQ(m.position(0) + m.length(0) + 1, static_cast<long>(text.size())) << "the summary is the last line:\n" << text;
  EXPECT_EQ(text.find("autoplay:"), static_cast<size_t>(m.position(0))) << "exactly one summary line";
  EXPECT_EQ(std::stoi(m[1]), 10);
  EXPECT_GE(std::stoi(m[2]), 1) << text;
  EXPECT_GE(std::stoi(m[3]), 2) << "the swing and at least one toy got in play:\n" << text;

  // Every diary line names its minute, what it got and how.
  std::istringstream lines(text);
  const std::regex diary(R"(\d+\.\d min: (kind|toy|bed|game|trophy|machine|ornament) \S+ \([a-z ]+\))");
  int got = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("autoplay:")) continue;
    EXPECT_TRUE(std::regex_match(line, diary)) << line;
    ++got;
  }
  EXPECT_GE(got, 3);
  EXPECT_NE(text.find(" min: kind cat ("), std::string::npos) << "the first egg is a cat:\n" << text;
  EXPECT_NE(text.find("(gift)"), std::string::npos) << "something came out of a gift box:\n" << text;
}

}  // namespace
}  // namespace Pelkin
