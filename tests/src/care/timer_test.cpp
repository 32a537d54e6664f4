// The countdown display: its text, its progress bar, the single end report, skip minutes, the
// stored start time, and what a tap on it does, on the real room scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/culture.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/ui/popups/popup_controller.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;
// Checks the countdown display against a wall clock that the tests move by hand. The first test
// needs only the text formatter; the others enter the real room, where SetUp creates a timer under
// a holder object. They give it an end with SetTime, advance the clock or add skip minutes, and
// usually run a frame so that digits, bar and tap area follow. IsDone and the saved start time are
// checked along the way, and the last test uses a machine's own timer.
constexpr int64_t kSecond = Timer::kMicrosPerSecond;

TEST(TimerTextTest, DigitsRoundTheSecondsUpAndShowHoursOnlyFromAnHour) {
  struct Case {
    double left;
    const char* digits;
  };
  // Rounding comes before the split into fields: 125.2 becomes 126 and shows 02:06, while 3599.5
  // becomes 3600 and so gains the hours field. Time already past shows as zero.
  const Case cases[] = {{125.2, "02:06"},  {3725, "01:02:05"}, {59.5, "01:00"},       {0.2, "00:01"},
                        {3599.5, "01:00:00"}, {60, "01:00"},  {36000, "10:00:00"},   {0, "00:00"},
                        {-12, "00:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(Timer::FormatLeft(c.left), std::string("<mspace=0.6em>") + c.digits) << c.left << " s left";
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    // The room's first egg carries a timer of its own; park it away from the one under test.
    for (const auto& b : world->babyAnimals) b->transform().SetPosition({-50, 0, 1});
    // Under a holder object, which the timer leaves for the holder's parent.
    holder = eng::GameObject::Create("Holder", world->gameParent.Get());
    eng::GameObject* obj = eng::Templates::Create("Timer", {0, 2, 0}, holder);
    ASSERT_NE(obj, nullptr);
    timer = obj->GetComponent<Timer>();
    // The timer leaves its holder and gets its collider when it starts, so a frame has to pass
    // before a test looks at it.
    game.Frames(1);
  }
  // Drops the leading spacing tag up to its '>'. Without a tag, find gives npos, adding one wraps
  // to 0, and the whole text is returned.
  std::string Digits() const {
    std::string t = timer->timerText->text;
    return t.substr(t.find('>') + 1);
  }
  // The bar is drawn by its x scale, from 0 at the start of a countdown to 1 at its end.
  float Bar() const { return timer->progressBar->transform().localScale().x; }

  GameHarness game;
  World* world = nullptr;
  eng::GameObject* holder = nullptr;
  Timer* timer = nullptr;
};

TEST_F(TimerTest, SetUpLiftsItOutOfItsHolderAndMakesItTappable) {
  EXPECT_EQ(timer->gameObject().parent(), world->gameParent.Get());
  EXPECT_EQ(timer->transform().localScale(), eng::Vec3(1.1f, 1.1f, 1.1f));
  ASSERT_TRUE(timer->myCollider);
  EXPECT_TRUE(timer->myCollider->isTrigger());
  EXPECT_EQ(timer->myCollider->size(), eng::Vec2(1.25f, 0.8f));
  EXPECT_FALSE(timer->myCollider->enabled()) << "not showing before SetTime";
}

TEST_F(TimerTest, CountsDownWithTheWallClockAndReportsTheEndOnce) {
  // The false marks a new countdown, so the present time is saved under the key as its start.
  timer->SetTime(600.0, false, "EggStart0");
  EXPECT_EQ(Digits(), "10:00");
  auto stored = eng::Culture::ParseGeneral(SavedData::GetString("EggStart0", "").value());
  ASSERT_TRUE(stored);
  // The stored text keeps whole seconds only, so the start read back may be up to a second off.
  EXPECT_NEAR(static_cast<double>(eng::WallClock::FromLocal(*stored) - eng::WallClock::NowUtcMicros()), 0, 1.01 * kSecond);
  game.Frames(1);
  EXPECT_TRUE(timer->myCollider->enabled());

  eng::WallClock::Advance(300);
  game.Frames(1);
  EXPECT_EQ(Digits(), "05:00");
  EXPECT_NEAR(Bar(), 0.5f, 0.01f);
  EXPECT_FALSE(timer->IsDone());

  // 301 s on top of the first 300 s is one second past the 600 s set.
  eng::WallClock::Advance(301);
  game.Frames(1);
  EXPECT_EQ(Digits(), "00:00");
  EXPECT_FLOAT_EQ(Bar(), 1);
  EXPECT_TRUE(timer->IsDone());
  EXPECT_FALSE(timer->IsDone()) << "the end is reported once per SetTime";
  timer->SetTime(5.0, false, "EggStart0");
  eng::WallClock::Advance(6);
  // No frame runs after the clock moves, so IsDone has to compare with the clock itself and not
  // rely on the last drawn state.
  EXPECT_TRUE(timer->IsDone());
}

TEST_F(TimerTest, SkipMinutesShortenTheCountdown) {
  timer->SetTime(15 * 60.0, false, "BedStart0");
  EXPECT_FALSE(timer->IsDone());
  timer->SetSkipMinutes(10);
  game.Frames(1);
  EXPECT_EQ(Digits(), "05:00");
  // Skipped minutes count as elapsed while the full length stays 15 minutes, so the bar stands at
  // 10/15.
  EXPECT_NEAR(Bar(), 10.0f / 15, 0.01f);
  timer->SetSkipMinutes(20);
  EXPECT_TRUE(timer->IsDone()) << "20 skip minutes on 15 minutes left end it at the next check";
}

TEST_F(TimerTest, ARestoredCountdownKeepsItsStoredStart) {
  const int64_t now = eng::WallClock::NowUtcMicros();
  // Started 300 s ago and ending 300 s from now, the countdown is 600 s long and half done. A
  // start reset to now would show an empty bar instead.
  SavedData::SetString("EggStart3", eng::Culture::FormatGeneral(eng::WallClock::ToLocal(now - 300 * kSecond)));
  // This form of SetTime takes the local end time, not a length, and the true makes it read the
  // saved start.
  timer->SetTime(eng::WallClock::ToLocal(now + 300 * kSecond), true, "EggStart3");
  game.Frames(1);
  EXPECT_NEAR(Bar(), 0.5f, 0.01f);
  EXPECT_NEAR(timer->SecondsLeft(), 300, 1);

  // An unreadable start is replaced by now: the bar starts empty rather than garbage.
  SavedData::SetString("EggStart4", "not a date");
  timer->SetTime(120.0, true, "EggStart4");
  game.Frames(1);
  EXPECT_NEAR(Bar(), 0, 0.02f);
  // The unreadable text must also be replaced in the store, so that the next restore finds a valid
  // date.
  EXPECT_TRUE(eng::Culture::ParseGeneral(SavedData::GetString("EggStart4", "").value()));
}

TEST_F(TimerTest, HidingTurnsOffTheDisplayAndTheTapArea) {
  timer->SetTime(60.0, false, "EggStart0");
  game.Frames(1);
  timer->Hide();
  game.Frames(1);
  EXPECT_FALSE(timer->showing);
  EXPECT_FALSE(timer->myCollider->enabled());
  EXPECT_FALSE(timer->timerText->enabled());
  // The bar is switched off through its parent object, so the check looks there.
  EXPECT_FALSE(timer->progressBar->parent()->activeSelf());
  // Show alone brings the display back; the countdown set before Hide is not set again.
  timer->Show();
  game.Frames(1);
  EXPECT_TRUE(timer->myCollider->enabled());
  EXPECT_TRUE(timer->progressBar->parent()->activeSelf());
}

// Taps on the timer: only the working machine's countdown opens the skip offer.
TEST_F(TimerTest, TappingTheWorkingMachinesTimerOffersToSkipAndTheOfferMovesTheEnd) {
  // Placed at the camera's x so that its timer is on screen, where a tap can reach it.
  eng::GameObject* machineObj = eng::Templates::Create("MatchingMachine", {world->gameCamera->transform().position().x, 0, 3},
                                                       world->gameParent.Get());
  ASSERT_NE(machineObj, nullptr);
  auto* machine = machineObj->GetComponent<Machine>();
  world->machine = machineObj;
  game.Frames(1);
  // The machine keeps its countdown hidden (a run takes seconds); shown, its taps are these.
  Timer* timer = machine->timer.Get();
  // From here on this local name hides the fixture's timer, so all checks below are about the
  // machine's own.
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->matchingTimer);
  timer->Show();
  timer->SetTime(3600.0, false, "MatchingStart");
  game.Frames(1);
  const eng::Vec2 screen = world->gameCamera->WorldToScreen(timer->transform().position());

  // Looks the popup up anew on each call, because it appears and goes away during the test.
  auto popupOpen = [&] { return game.Find("PopupAdToSkipMatching") != nullptr; };
  SoundController::ClearHistory();
  game.TapAt(screen);
  game.Frames(2);
  EXPECT_FALSE(popupOpen()) << "an idle machine's timer: nothing happens";
  EXPECT_TRUE(SoundController::History().empty());

  // Only the flag is set, with no real run started. The tap goes to the same spot as before, so
  // the flag alone accounts for the different result.
  machine->working = true;
  game.TapAt(screen);
  game.Frames(2);
  ASSERT_TRUE(popupOpen());
  auto* popup = game.Find("PopupAdToSkipMatching")->GetComponent<PopupController>();
  EXPECT_EQ(popup->machine.Get(), machine);
  EXPECT_EQ(popup->gameObject().parent(), world->canvas.Get());

  const int64_t before = timer->targetTime;
  SoundController::ClearHistory();
  popup->ButtonPress();
  // The popup is looked for only after a frame, which gives it time to be removed.
  game.Frames(1);
  // The offer moves the end 15 minutes, or 900 s, earlier: of the 3600 s set above, about 2700 s
  // remain.
  EXPECT_EQ(timer->targetTime, before - 15 * 60 * kSecond);
  EXPECT_FALSE(popupOpen());
  EXPECT_EQ(SoundController::History(), std::vector<Sounds>{Sounds::ButtonClick}) << "dismissed without Close";
}

}  // namespace
}  // namespace Pelkin
