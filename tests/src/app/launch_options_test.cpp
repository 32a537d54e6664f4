/*
 * Checks how a command line becomes launch options, and that the fullscreen choice arrives at the
 * platform backend when a game starts.
 */
#include "src/app/launch_options.h"

#include <gtest/gtest.h>

#include "engine/platform/backend.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

TEST(LaunchOptionsTest, DesktopOptionsParseAndBadOnesSayWhy) {
  std::string error;
  auto o = LaunchOptions::Parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->culture, "") << "no culture: the system's locale chooses the language";
  EXPECT_FALSE(o->fullscreen || o->help || o->version);
  o = LaunchOptions::Parse({"--fullscreen", "--culture", "ja-JP"}, error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->culture, "ja-JP");
  EXPECT_TRUE(LaunchOptions::Parse({"--help"}, error)->help);
  EXPECT_TRUE(LaunchOptions::Parse({"-h"}, error)->help);
  EXPECT_TRUE(LaunchOptions::Parse({"--version"}, error)->version);
  // A culture that is not supported makes Parse return nothing and put the reason in `error`,
  // which names the option and starts the list of accepted values.
  EXPECT_FALSE(LaunchOptions::Parse({"--culture", "it-IT"}, error));
  EXPECT_NE(error.find("--culture needs one of en-US"), std::string::npos) << error;
}

TEST(LaunchOptionsTest, FullscreenReachesTheBackend) {
  for (bool on : {false, true}) {
    // A new harness for each round, with the option set before Launch.
    test::GameHarness game;
    game.options.fullscreen = on;
    game.Launch();
    EXPECT_EQ(eng::Backend::Fullscreen(), on);
  }
}

}  // namespace
}  // namespace Pelkin
