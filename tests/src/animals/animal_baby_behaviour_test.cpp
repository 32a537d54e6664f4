// Eggs and newborns in the real room: the hatch countdown, the jumping ready egg, counted taps
// that crack it, hatching, meals and naps, tutorial mode, growing up, and what a relaunch restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/culture.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/wall_clock.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/app/game_driver.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

using test::Played;

std::string CrackShown(const AnimalBabyBehaviour& b) {
  const eng::Slot* slot = b.eggSkeleton->skeleton()->FindSlot("crack");
  return slot && slot->attachment ? slot->attachmentName : "";
}

class AnimalBabyTest : public ::testing::Test {
 protected:
  void SetUp() override { Enter(); }
  void Enter() {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    game.DismissInterstitial();  // the one that follows play
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }
  // Quits, lets `closedSeconds` of wall time pass and comes back into the room.
  void Reopen(double closedSeconds) {
    game.Quit();
    World::tutorialMode = false;
    game.options.nowUtcMicros = *game.options.nowUtcMicros + static_cast<int64_t>(closedSeconds * 1e6);
    Enter();
  }
  AnimalBabyBehaviour* Baby() {
    for (const auto& r : world->babyAnimals)
      if (AnimalBabyBehaviour* b = r.Get()) return b;
    return nullptr;
  }
  // Taps the middle of the egg or newborn (its object stands on the floor at its base).
  void TapBaby(AnimalBabyBehaviour* b) {
    auto p = GameDriver::WorldToScreen(b->transform().position() + eng::Vec3{0, 0.6f, 0});
    ASSERT_TRUE(p.has_value());
    game.TapAt(*p);
  }
  // Ends the countdown and taps the egg open, a counted tap each 0.6 s.
  void Hatch(AnimalBabyBehaviour* b) {
    GameDriver::Clock(world->timersEggHatch[static_cast<size_t>(b->data.id)] + 1);
    game.Frames(2);
    ASSERT_EQ(b->state, AnimalBabyState::CanGrow);
    while (b->type == AnimalLifeTypes::Egg) {
      TapBaby(b);
      game.Seconds(0.6);
      ASSERT_LE(b->tapToHatchCounter, b->tapToHatchCount);
    }
    game.DismissInterstitial();  // the one that follows hatching
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(AnimalBabyTest, EggCountsDownJumpsWhenDoneAndCountedTapsCrackItUntilItHatches) {
  AnimalBabyBehaviour* egg = Baby();
  ASSERT_NE(egg, nullptr);
  ASSERT_EQ(egg->data.id, 0);
  Timer* timer = egg->timer.Get();
  ASSERT_NE(timer, nullptr);
  const float hatchSeconds = world->timersEggHatch[0];
  EXPECT_TRUE(timer->showing);
  EXPECT_NEAR(static_cast<double>(timer->targetTime - timer->startTime) / 1e6, hatchSeconds, 1e-3);
  EXPECT_EQ(SavedData::GetInt("EggHatching0", 0), 1);
  auto stored = SavedData::GetString("Egg0", std::nullopt);
  ASSERT_TRUE(stored && eng::Culture::ParseGeneral(*stored)) << "the target is stored readable";
  EXPECT_EQ(SavedData::GetString("babyType0", std::nullopt), "Egg");

  // Counting: taps do nothing.
  SoundController::ClearHistory();
  TapBaby(egg);
  EXPECT_EQ(Played(Sounds::EggCrack), 0u);
  EXPECT_EQ(egg->tapToHatchCounter, 0);
  EXPECT_EQ(egg->state, AnimalBabyState::CanInteract);

  // The countdown ends: the timer hides, the egg jumps and keeps jumping.
  GameDriver::Clock(timer->SecondsLeft() + 0.05);
  game.Frames(1);
  EXPECT_EQ(egg->state, AnimalBabyState::CanGrow);
  EXPECT_FALSE(timer->showing);
  ASSERT_TRUE(egg->eggJump);
  EXPECT_EQ(egg->eggJump->animationName(), "jump");
  const auto firstJump = egg->eggJump;
  game.Seconds(1.5);
  EXPECT_NE(egg->eggJump, firstJump) << "a finished jump is followed by another";
  EXPECT_GE(Played(Sounds::AnimalEggJump), 2u);

  // Five quick taps within half a second count once, though each cracks audibly.
  SoundController::ClearHistory();
  for (int i = 0; i < 5; ++i) TapBaby(egg);
  EXPECT_EQ(Played(Sounds::EggCrack), 5u);
  EXPECT_EQ(egg->tapToHatchCounter, 1);
  EXPECT_EQ(SavedData::GetInt("tapToHatchCounter0", 0), 1);
  EXPECT_EQ(CrackShown(*egg), "crack1");

  for (int n = 2; n < egg->tapToHatchCount; ++n) {
    game.Seconds(0.6);
    TapBaby(egg);
    EXPECT_EQ(egg->tapToHatchCounter, n);
    EXPECT_EQ(CrackShown(*egg), "crack" + std::to_string(n));
    EXPECT_EQ(egg->type, AnimalLifeTypes::Egg);
  }

  // The last counted tap hatches it with a star burst into a greeting newborn.
  game.Seconds(0.6);
  SoundController::ClearHistory();
  TapBaby(egg);
  EXPECT_EQ(egg->type, AnimalLifeTypes::Newborn);
  EXPECT_EQ(Played(Sounds::EggHatch), 1u);
  EXPECT_NE(game.Find("StarBurst"), nullptr);
  EXPECT_EQ(egg->state, AnimalBabyState::ShowAffection);
  EXPECT_EQ(SavedData::GetString("babyType0", std::nullopt), "Newborn");
  EXPECT_EQ(SavedData::GetInt("cat", -1), 1);
  EXPECT_TRUE(egg->newbornSkeleton->gameObject().activeSelf());
  EXPECT_FALSE(egg->eggSkeleton->gameObject().activeSelf());
  EXPECT_EQ(egg->skinName, "cat");
  ASSERT_EQ(world->newbornsHatched.size(), 1u);
  EXPECT_TRUE(world->milkBottleOffered);

  // After the greeting it is hungry.
  game.Seconds(egg->affectionTime + 0.1);
  EXPECT_EQ(egg->state, AnimalBabyState::CanInteract);
  EXPECT_EQ(egg->status, AnimalBabyStatus::Hungry);
}

TEST_F(AnimalBabyTest, ANewbornEatsNapsUntilFedEnoughThenATapGrowsItUpOnce) {
  World::tutorialMode = false;  // the first play of a game starts in it
  AnimalBabyBehaviour* b = Baby();
  ASSERT_NO_FATAL_FAILURE(Hatch(b));
  game.Seconds(b->affectionTime + 0.1);
  for (int meal = 1; meal <= b->feedToGrowCount; ++meal) {
    ASSERT_EQ(b->status, AnimalBabyStatus::Hungry) << "meal " << meal;
    TapBaby(b);  // a hungry newborn ignores taps
    ASSERT_EQ(b->type, AnimalLifeTypes::Newborn);
    b->ChangeStatus(AnimalBabyStatus::Eat);  // what the milk bottle does
    EXPECT_EQ(SavedData::GetInt("feedToGrowCounter0", 0), meal);
    game.Seconds(6.1);
    EXPECT_EQ(b->eatState, AnimalBabyEatState::EatingEnd);
    game.Seconds(2.0);
    EXPECT_EQ(b->status, AnimalBabyStatus::Sleep);
    EXPECT_GE(b->eatStateTimer, b->minSleepTime - 0.1f);
    EXPECT_LE(b->eatStateTimer, b->maxSleepTime);
    game.Seconds(b->maxSleepTime + 0.1);
  }
  EXPECT_EQ(b->state, AnimalBabyState::CanGrow);
  EXPECT_EQ(b->status, AnimalBabyStatus::Idle);

  TapBaby(b);
  game.Frames(1);
  EXPECT_TRUE(world->babyAnimals.empty());
  EXPECT_TRUE(world->newbornsHatched.empty());
  EXPECT_FALSE(world->milkBottleOffered);
  ASSERT_EQ(world->animals.size(), 1u);
  EXPECT_EQ(world->animals[0]->data.type, AnimalTypes::cat);
  EXPECT_EQ(world->animals[0]->data.lifeType, AnimalLifeTypes::Adult);
  EXPECT_EQ(SavedData::GetInt("cat", -1), 3);
  EXPECT_EQ(SavedData::GetInt("GamesUnlocked", 0), 1);
  EXPECT_EQ(SavedData::GetInt("ToyGiftIndex", 0), 2);
  EXPECT_EQ(SavedData::GetInt("FirstGiftCoins", 0), 1);
  EXPECT_EQ(Played(Sounds::AnimalBirthday), 1u);
}

TEST_F(AnimalBabyTest, InTutorialModeANewbornIsReadyTwoSecondsAfterItsFirstMeal) {
  World::tutorialMode = true;
  AnimalBabyBehaviour* b = Baby();
  ASSERT_NO_FATAL_FAILURE(Hatch(b));
  game.Seconds(b->affectionTime + 0.1);
  b->ChangeStatus(AnimalBabyStatus::Eat);
  game.Seconds(6.1);
  EXPECT_NE(b->state, AnimalBabyState::CanGrow);
  game.Seconds(2.0);
  EXPECT_EQ(b->state, AnimalBabyState::CanGrow) << "no nap, whatever the meals needed";
  EXPECT_LT(b->feedToGrowCounter, std::max(2, b->feedToGrowCount));
  World::tutorialMode = false;
}

TEST_F(AnimalBabyTest, ARelaunchRestoresTheCountdownTheCracksAndTheNewbornWithoutAGreeting) {
  // A zebra egg (id 5) waits minutes, longer than a relaunch takes.
  SavedData::SetInt("zebraNumber", 5);
  eng::GameObject* o = eng::Templates::Create(world->templateAnimalBaby, {3, 0, 1}, world->gameParent.Get());
  AnimalData zebra;
  zebra.Init(AnimalTypes::zebra, AnimalLifeTypes::Egg);
  zebra.id = 5;
  o->GetComponent<AnimalBabyBehaviour>()->SetRecord(zebra);
  game.Frames(2);
  const int64_t target = o->GetComponent<AnimalBabyBehaviour>()->timer->targetTime;
  const double wait = world->timersEggHatch[5];
  ASSERT_GT(wait, 100);

  // Closed for a while: the countdown went on meanwhile, towards the same moment.
  Reopen(wait / 3);
  AnimalBabyBehaviour* z = nullptr;
  for (const auto& r : world->babyAnimals)
    if (r && r->data.type == AnimalTypes::zebra) z = r.Get();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->data.id, 5);
  EXPECT_TRUE(z->timer->showing);
  EXPECT_NEAR(static_cast<double>(z->timer->targetTime - target) / 1e6, 0, 1.0);
  EXPECT_NE(z->state, AnimalBabyState::CanGrow);
  eng::GameObject::Destroy(&z->gameObject());
  SavedData::SetInt("zebra", -1);
  game.Frames(1);
  AnimalBabyBehaviour* egg = Baby();
  ASSERT_NE(egg, nullptr);
  const double left = world->timersEggHatch[0];

  // Closed past the end: ready (jumping) as soon as the room is in; cracks come back.
  Reopen(left);
  egg = Baby();
  EXPECT_EQ(egg->state, AnimalBabyState::CanGrow);
  EXPECT_FALSE(egg->timer->showing);
  TapBaby(egg);
  game.Seconds(0.6);
  TapBaby(egg);
  ASSERT_EQ(egg->tapToHatchCounter, 2);
  Reopen(1);
  egg = Baby();
  EXPECT_EQ(egg->tapToHatchCounter, 2);
  EXPECT_EQ(CrackShown(*egg), "crack2");

  // A newborn closed while eating eats again (one more meal); it does not greet again.
  ASSERT_NO_FATAL_FAILURE(Hatch(egg));
  game.Seconds(egg->affectionTime + 0.1);
  egg->ChangeStatus(AnimalBabyStatus::Eat);
  game.Seconds(1);
  Reopen(5);
  AnimalBabyBehaviour* nb = Baby();
  ASSERT_NE(nb, nullptr);
  EXPECT_EQ(nb->type, AnimalLifeTypes::Newborn);
  EXPECT_EQ(nb->state, AnimalBabyState::CanInteract);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(nb->eatState, AnimalBabyEatState::Eating);
  EXPECT_EQ(nb->feedToGrowCounter, 2);
  EXPECT_EQ(game.Find("StarBurst"), nullptr) << "no hatching burst for a restored newborn";
  EXPECT_EQ(world->newbornsHatched.size(), 1u);
}

TEST_F(AnimalBabyTest, AnUnreadableStoredHatchTimeStartsTheCountdownAgain) {
  const float hatchSeconds = world->timersEggHatch[0];
  for (const char* bad : {"not a date", "", "31/31/2026 99:99:99"}) {
    SavedData::SetString("Egg0", bad);
    Reopen(hatchSeconds * 3);
    AnimalBabyBehaviour* egg = Baby();
    ASSERT_NE(egg, nullptr) << bad;
    game.Frames(2);
    EXPECT_NE(egg->state, AnimalBabyState::CanGrow) << "'" << bad << "' must not hatch it at once";
    EXPECT_TRUE(egg->timer->showing) << bad;
    EXPECT_NEAR(static_cast<double>(egg->timer->targetTime - egg->timer->startTime) / 1e6, hatchSeconds, 1e-3) << bad;
    auto stored = SavedData::GetString("Egg0", std::nullopt);
    EXPECT_TRUE(stored && eng::Culture::ParseGeneral(*stored)) << "a readable target replaces '" << bad << "'";
    GameDriver::Clock(hatchSeconds + 0.5);
    game.Frames(1);
    EXPECT_EQ(egg->state, AnimalBabyState::CanGrow) << "'" << bad << "' must not keep it forever";
    // The next case starts from this ready state: a bad target sends the egg back to counting.
  }
}

}  // namespace
}  // namespace Pelkin
