// The grown-ups' check before every web page the game can open.
#include "src/ui/popups/parental_gate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>

#include "engine/core/game_object.h"
#include "engine/platform/backend.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "src/core/world/world.h"
#include "src/partner/partner_settings.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

std::string Key(char digit) { return std::string("ParentalGate/Panel/Keypad/Key") + digit; }

// Three digits that are not the answer of the gate that is up.
std::string WrongAnswer() { return std::to_string(ParentalGate::Find()->answer() == 123 ? 124 : 123); }

void Type(GameHarness& game, const std::string& digits) {
  for (char d : digits) game.Tap(Key(d));
}

std::string Shown(GameHarness& game, const std::string& name) {
  return game.Find("ParentalGate/Panel/" + name)->GetComponent<eng::Text>()->text;
}

TEST(ParentalGateTest, OnlyTheAnswerTypedOpensThePageBehindEachButton) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  const PartnerSettings& s = PartnerSettings::Get();
  struct Way {
    const char* button;
    std::string url;
  };
  const Way ways[] = {{"AboutButton", s.aboutUrl}, {"FeaturedButton", s.featuredUrl}, {"YoutubeButton", s.videoChannelUrl}};
  enum class Leave { Close, BackKey, ThreeWrongAnswers, RightAnswer };
  for (const Way& way : ways) {
    for (Leave leave : {Leave::Close, Leave::BackKey, Leave::ThreeWrongAnswers, Leave::RightAnswer}) {
      SCOPED_TRACE(std::string(way.button) + " then way out " + std::to_string(static_cast<int>(leave)));
      const size_t opened = eng::Backend::OpenedUrls().size();
      game.Tap(way.button);
      ParentalGate* gate = ParentalGate::Find();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(eng::Backend::OpenedUrls().size(), opened) << "nothing opens before the check";
      // The gate covers the menu: play cannot be pressed through it.
      game.Tap("PlayButton");
      EXPECT_FALSE(World::gameStarted);
      EXPECT_EQ(Shown(game, "Question"), std::to_string(gate->first) + " + " + std::to_string(gate->second) + " = ?");

      switch (leave) {
        case Leave::Close: game.Tap("ParentalGate/Panel/Close"); break;
        case Leave::BackKey: eng::Input::QueueKey(eng::Key::Back); break;
        case Leave::ThreeWrongAnswers:
          for (int i = 0; i < ParentalGate::kMaxTries; ++i) {
            ASSERT_NE(ParentalGate::Find(), nullptr) << "closed after " << i << " wrong answers";
            Type(game, WrongAnswer());
            game.Seconds(ParentalGate::kWrongPauseSeconds + 0.1);
          }
          break;
        case Leave::RightAnswer: game.PassParentalGate(); break;
      }
      game.Frames(2);
      EXPECT_EQ(ParentalGate::Find(), nullptr);
      EXPECT_EQ(game.Find("ParentalGate"), nullptr);
      const bool right = leave == Leave::RightAnswer;
      ASSERT_EQ(eng::Backend::OpenedUrls().size(), opened + (right ? 1 : 0));
      if (right) {
        EXPECT_EQ(eng::Backend::OpenedUrls().back(), way.url);
      }
    }
  }
}

// A wrong answer locks the keys for several seconds: typing the answer then does nothing. After the
// pause the same question takes the answer; the delete key takes back a mistyped digit.
TEST(ParentalGateTest, AWrongAnswerLocksTheKeysForAWhileAndAParentStillGetsThrough) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  game.Tap("AboutButton");
  ParentalGate* gate = ParentalGate::Find();
  ASSERT_NE(gate, nullptr);
  const std::string answer = std::to_string(gate->answer());
  const std::string question = Shown(game, "Question");

  const std::string wrong = WrongAnswer();
  Type(game, wrong);
  ASSERT_EQ(ParentalGate::Find(), gate) << "one wrong answer does not close the gate";
  EXPECT_TRUE(gate->paused());
  EXPECT_NE(Shown(game, "Message").find("5"), std::string::npos) << Shown(game, "Message");
  game.Seconds(ParentalGate::kWrongPauseSeconds - 0.5);
  Type(game, answer);
  EXPECT_TRUE(eng::Backend::OpenedUrls().empty()) << "the answer typed during the pause went through";
  EXPECT_EQ(gate->typed, wrong) << "the wrong answer stays shown through the pause";
  game.Seconds(0.6);
  EXPECT_FALSE(gate->paused());
  EXPECT_EQ(gate->typed, "");
  EXPECT_EQ(Shown(game, "Question"), question) << "the same question waits";

  // A slip of the finger, taken back, then the answer: the page opens.
  Type(game, answer.substr(0, 1));
  game.Tap(Key(answer[1] == '9' ? '8' : '9'));
  EXPECT_EQ(Shown(game, "Entry/Slot1/Digit"), std::string(1, answer[1] == '9' ? '8' : '9'));
  game.Tap("ParentalGate/Panel/Keypad/KeyDelete");
  EXPECT_EQ(gate->typed, answer.substr(0, 1));
  EXPECT_EQ(Shown(game, "Entry/Slot1/Digit"), "");
  Type(game, answer.substr(1));
  game.Frames(1);
  EXPECT_EQ(ParentalGate::Find(), nullptr);
  ASSERT_EQ(eng::Backend::OpenedUrls().size(), 1u);
  EXPECT_EQ(eng::Backend::OpenedUrls().back(), PartnerSettings::Get().aboutUrl);
}

// Every question has a three-digit answer with at least two different digits, so tapping one key
// over and over never opens a page; the questions vary from one ask to the next.
TEST(ParentalGateTest, EveryAnswerHasThreeDigitsNotAllTheSame) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  std::set<int> answers;
  for (int i = 0; i < 300; ++i) {
    ParentalGate::OpenUrl("https://pelkin.test/", "a test page");
    const ParentalGate* gate = ParentalGate::Find();
    ASSERT_NE(gate, nullptr);
    const std::string digits = std::to_string(gate->answer());
    ASSERT_EQ(digits.size(), 3u) << digits;
    EXPECT_NE(digits.find_first_not_of(digits[0]), std::string::npos) << digits;
    EXPECT_GE(gate->second, 10);
    answers.insert(gate->answer());
  }
  EXPECT_GT(answers.size(), 150u);
  EXPECT_TRUE(eng::Backend::OpenedUrls().empty()) << "a new ask replaces the old one, which opens nothing";
}

// A child who cannot read the question taps anywhere, four taps a second, until the gate goes
// away (or two minutes pass). Out of 1,000 such children at most 1 in 100 may get through.
TEST(ParentalGateTest, RandomTapsOpenAtMostOneGateInAHundred) {
  GameHarness game;
  game.options.dt = 0.125f;  // one tap: a frame down, a frame up
  game.Launch();
  game.RunToMenu();
  std::mt19937 random(2026);
  std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
  constexpr int kGates = 1000;
  constexpr int kMaxTaps = 4 * 120;
  for (int gate = 0; gate < kGates; ++gate) {
    game.Tap("AboutButton");
    ASSERT_NE(ParentalGate::Find(), nullptr);
    for (int tap = 0; tap < kMaxTaps && ParentalGate::Find(); ++tap) game.TapAt({x(random), y(random)});
    ParentalGate::ResetForTests();  // a gate still up after two minutes counts as not passed
    game.Frames(1);
  }
  const size_t passed = eng::Backend::OpenedUrls().size();
  std::printf("random taps passed %zu of %d gates\n", passed, kGates);
  EXPECT_LT(passed, static_cast<size_t>(kGates / 100));
}

}  // namespace
}  // namespace Pelkin
