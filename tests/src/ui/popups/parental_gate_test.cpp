// The grown-ups' check before every web page the game can open.
#include "src/ui/popups/parental_gate.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/platform/backend.h"
#include "engine/ui/text.h"
#include "src/core/world/world.h"
#include "src/partner/partner_settings.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Three buttons with three answers each give nine asks in one running game. The list of opened
// pages is never cleared, so each ask compares it with a size taken just before the button is
// tapped.
TEST(ParentalGateTest, OnlyTheRightSumOpensThePageBehindEachButton) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  const PartnerSettings& s = PartnerSettings::Get();
  struct Way {
    const char* button;
    std::string url;
  };
  const Way ways[] = {{"AboutButton", s.aboutUrl}, {"FeaturedButton", s.featuredUrl}, {"YoutubeButton", s.videoChannelUrl}};
  for (const Way& way : ways) {
    for (const char* answer : {"ParentalGate/Panel/AnswerWrong2", "ParentalGate/Panel/Close", "ParentalGate/Panel/AnswerRight"}) {
      SCOPED_TRACE(std::string(way.button) + " then " + answer);
      const size_t opened = eng::Backend::OpenedUrls().size();
      game.Tap(way.button);
      ParentalGate* gate = ParentalGate::Find();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(eng::Backend::OpenedUrls().size(), opened) << "nothing opens before the check";
      // The gate covers the menu: play cannot be pressed through it.
      game.Tap("PlayButton");
      EXPECT_FALSE(World::gameStarted);
      // The sum is worked out from the gate's own two numbers and must match both the stored
      // answer at the right index and the label on screen. With 12 and 15, both have to say 27.
      const int sum = gate->first + gate->second;
      EXPECT_GE(gate->first, 10);
      EXPECT_GE(gate->second, 10);
      EXPECT_EQ(gate->answers[static_cast<size_t>(gate->rightIndex)], sum);
      EXPECT_EQ(game.Find("ParentalGate/Panel/AnswerRight/Label")->GetComponent<eng::Text>()->text, std::to_string(sum));
      // A set drops duplicates, so a size of 4 proves that no wrong answer repeats another or
      // equals the sum.
      EXPECT_EQ(std::set<int>(gate->answers.begin(), gate->answers.end()).size(), 4u) << "four different answers";

      game.Tap(answer);
      game.Frames(1);
      EXPECT_EQ(ParentalGate::Find(), nullptr);
      EXPECT_EQ(game.Find("ParentalGate"), nullptr);
      const bool right = std::string(answer).ends_with("AnswerRight");
      // Only the right answer adds an entry: with 2 pages opened before, the wrong answer and the
      // close button leave 2 and the right one makes 3. The check is fatal because the last entry
      // is read next.
      ASSERT_EQ(eng::Backend::OpenedUrls().size(), opened + (right ? 1 : 0));
      if (right) {
        EXPECT_EQ(eng::Backend::OpenedUrls().back(), way.url);
      }
    }
  }
}

TEST(ParentalGateTest, TheRightAnswerMovesBetweenAsks) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  std::set<int> places;
  // No ask is answered, so each of the later eleven arrives while a gate is still up. Collecting
  // the index in a set counts the different places used, however often each one comes up.
  for (int i = 0; i < 12; ++i) {
    ParentalGate::OpenUrl("https://pelkin.test/", "a test page");
    game.Frames(1);
    places.insert(ParentalGate::Find()->rightIndex);
  }
  EXPECT_GE(places.size(), 3u) << "a child tapping the same place does not get through";
  EXPECT_TRUE(eng::Backend::OpenedUrls().empty()) << "a new ask replaces the old one, which opens nothing";
}

}  // namespace
}  // namespace Pelkin
