// A grown animal's needs in the real room: hunger in each stage, eating, the poop after every third
// meal, trash dropped while waiting, and a Baby-stage animal growing up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animation_track.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/app/game_driver.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::PlayingOn;
using test::Played;

// Drives one grown animal at a time through hunger, meals, trash and growth in a launched room.
// Each test spawns its animal at the camera, writes timers or states straight into its public
// fields, lets the harness step frames, and then reads back the state, the mind bubble, the
// animation tracks, the sounds played, the world's trash list and the saved data. The timings
// depend on order: a timer is overwritten after the spawn, and the sound history is cleared just
// before the action whose sounds are counted.
class AnimalNeedsTest : public ::testing::Test {
 protected:
  // The launch has to come first, because the world pointer is read from the instance it leaves
  // behind. A failed assertion here makes gtest skip the test body, so the tests use `world`
  // without checking it.
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    // The first egg stands at the camera; park it away so fingers reach the animals placed there.
    for (auto& b : world->babyAnimals) b->transform().SetPosition({-50, 0, 1});
  }

  // A grown animal of `stage` at the camera that has started before (it waits at once), with its
  // hunger and trash put off so that each test sets the one it looks at.
  AnimalBehaviour* Spawn(AnimalTypes kind, AnimalLifeTypes stage) {
    AnimalBehaviour* a = test::AddGrownAnimal(kind, world->gameCamera->transform().position().x, 1.5f, stage);
    if (a) {
      // A million seconds is far beyond the length of a test, so neither hunger nor trash comes
      // due by itself. Both hunger intervals are set, whichever stage was asked for.
      a->adultHungerTime = a->babyHungerTime = 1e6f;
      a->trashTimer = 1e6f;
    }
    return a;
  }
  // Both halves are needed: a hidden bubble counts as not showing `s`, and so does a visible one
  // with another state.
  static bool BubbleShows(const AnimalBehaviour& a, MindBubbleState s) {
    return a.mindBubble->IsShowing() && a.mindBubble->shownState == s;
  }
  // Runs a meal from its start to the frame it ends in.
  void Eat(AnimalBehaviour* a) {
    // Going through SetState, not the field, runs what starting a meal does: the bubble, the
    // chewing sound and the hunger reset. The ASSERT below only leaves this helper, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    a->SetState(AnimalState::Eating);
    ASSERT_TRUE(game.RunUntil([a] { return a->state != AnimalState::Eating; }, 5)) << "the meal ends";
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(AnimalNeedsTest, AnAdultHungryInAToyAsksOnlyWhenItWaitsAgainThenWaitsTenToFourteenSecondsForFood) {
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, AnimalLifeTypes::Adult);
  game.Frames(1);
  // The field is written directly, so the animal counts as riding without a toy being involved.
  // The interval of 0.5 s then runs out halfway through the second that follows, and a timer above
  // 0.9 shows that it was not reset at 0.5.
  cow->state = AnimalState::InToy;  // riding a toy
  cow->adultHungerTime = 0.5f;
  game.Seconds(1);
  EXPECT_EQ(cow->state, AnimalState::InToy);
  EXPECT_FALSE(cow->mindBubble->IsShowing()) << "nothing shows while it rides";
  EXPECT_GT(cow->adultHungerTimer, 0.9f) << "the hunger keeps growing";

  // Hunger is already overdue here, so a single frame of waiting is enough to turn Waiting into
  // WaitingForFood and to restart the timer with a newly drawn interval.
  cow->SetState(AnimalState::Waiting);
  game.Frames(1);
  ASSERT_EQ(cow->state, AnimalState::WaitingForFood);
  EXPECT_TRUE(BubbleShows(*cow, MindBubbleState::AdultEat));
  EXPECT_EQ(cow->mindBubble->bubleType, MindBubbleType::AdultFeed);
  EXPECT_EQ(cow->adultHungerTimer, 0);
  EXPECT_GE(cow->adultHungerTime, cow->minAdultEatTime);
  EXPECT_LE(cow->adultHungerTime, cow->maxAdultEatTime);
  // The display time is a whole number from 5 to 9 and the wait is 5 seconds longer: a display of
  // 7 gives a wait of 12. The tolerance of 0.05 covers the frame that has already been counted
  // off.
  const float display = cow->hungerDisplayTime;
  EXPECT_EQ(display, std::floor(display));
  EXPECT_GE(display, 5);
  EXPECT_LE(display, 9);
  const float wait = cow->hungryWaitTimer;
  EXPECT_NEAR(wait, 5 + display, 0.05f) << "10 to 14 seconds";
  EXPECT_TRUE(cow->rb->isKinematic);
  EXPECT_EQ(PlayingOn(*cow, AnimationTrack::Movement), "Idle");

  // The steps add up to just before and just after each limit. With a display of 7 and a wait of
  // 12 they stop at 7.1 s (bubble gone), 11.8 s (still waiting) and 12.1 s (walking).
  game.Seconds(display + 0.1);
  EXPECT_FALSE(cow->mindBubble->IsShowing()) << "the hunger bubble hides by itself";
  EXPECT_EQ(cow->state, AnimalState::WaitingForFood);
  game.Seconds(wait - display - 0.3);
  EXPECT_EQ(cow->state, AnimalState::WaitingForFood);
  game.Seconds(0.3);
  EXPECT_EQ(cow->state, AnimalState::Walking) << "not fed, it walks on";
  EXPECT_FALSE(cow->rb->isKinematic);
}

TEST_F(AnimalNeedsTest, AHungryBabyStageAnimalAsksButKeepsWalkingAndStandsAtEightyPercent) {
  AnimalBehaviour* bunny = Spawn(AnimalTypes::bunny, AnimalLifeTypes::Baby);
  // The scale is a change in percent: -20 makes 1 - 0.20 = 0.8 of full size.
  EXPECT_FLOAT_EQ(bunny->babyScale, -20);
  EXPECT_FLOAT_EQ(bunny->transform().localScale().x, 0.8f);
  game.Frames(1);
  bunny->SetState(AnimalState::Walking);
  bunny->babyHungerTime = 0.5f;
  // The hunger comes due at 0.5 s and its timer restarts, so about 0.1 s is on it at 0.6 s; that
  // is why it must be below 0.2 further down. Unlike an adult, the animal must not enter
  // WaitingForFood.
  game.Seconds(0.6);
  EXPECT_TRUE(BubbleShows(*bunny, MindBubbleState::AdultEat));
  EXPECT_NE(bunny->state, AnimalState::WaitingForFood);
  EXPECT_GE(bunny->babyHungerTime, bunny->minBabyEatTime) << "a new interval is drawn";
  EXPECT_LE(bunny->babyHungerTime, bunny->maxBabyEatTime);
  EXPECT_LT(bunny->babyHungerTimer, 0.2f);
}

TEST_F(AnimalNeedsTest, EatingShowsHappinessChewsAndEndsWithTheMealAnimationsThenTheThirdMealBringsAPoop) {
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, AnimalLifeTypes::Adult);
  game.Frames(1);
  // Starting from 30 makes the reset to 0 visible; a timer that was near 0 anyway would prove
  // nothing.
  cow->adultHungerTimer = 30;
  SoundController::ClearHistory();
  cow->SetState(AnimalState::Eating);
  EXPECT_TRUE(BubbleShows(*cow, MindBubbleState::Happy));
  EXPECT_EQ(Played(Sounds::AnimalChewing), 1u);
  EXPECT_EQ(cow->adultHungerTimer, 0) << "fed";
  EXPECT_TRUE(cow->rb->isKinematic);
  // Bubble, sound, timer and rigidbody change inside SetState and are checked at once, while the
  // animation tracks are read after a frame has run.
  game.Frames(1);
  EXPECT_EQ(PlayingOn(*cow, AnimationTrack::Eat), "EatStart");
  EXPECT_EQ(PlayingOn(*cow, AnimationTrack::Emotion), "Chew");
  // The controller tracks the closing EatEnd entry while EatStart is still the one playing. Once
  // the meal is over the pointer must be null again, which is checked below.
  ASSERT_NE(cow->animController()->trackableEntry, nullptr);
  EXPECT_EQ(cow->animController()->trackableEntry->animationName(), "EatEnd");
  ASSERT_TRUE(game.RunUntil([cow] { return cow->state != AnimalState::Eating; }, 5));
  EXPECT_EQ(cow->state, AnimalState::Walking);
  EXPECT_EQ(cow->trashFeedTimes, 1);
  EXPECT_EQ(cow->animController()->trackableEntry, nullptr);
  EXPECT_FALSE(cow->rb->isKinematic);

  // Meals two to five: only the third is followed, at once, by a poop behind the animal.
  for (int meal = 2; meal <= 5; ++meal) {
    // The trash count, the sound history and the position are taken anew before each meal, so the
    // checks below concern this meal alone. The position can be compared afterwards because the
    // animal stands still while it eats.
    const size_t trash = world->listTrash.list.size();
    SoundController::ClearHistory();
    const eng::Vec3 at = cow->transform().position();
    ASSERT_NO_FATAL_FAILURE(Eat(cow));
    // The meal above left the counter at 1, so meal 2 makes it 2 and meal 3 reaches the limit and
    // sets it back to 0. Meals 4 and 5 count 1 and 2 again and must bring nothing.
    if (meal == 3) {
      EXPECT_EQ(cow->state, AnimalState::Pooping) << "meal " << meal;
      ASSERT_EQ(world->listTrash.list.size(), trash + 1);
      const TrashData& poop = world->listTrash.list.back();
      EXPECT_EQ(poop.type, 0);
      EXPECT_EQ(poop.coinAmount, 1);
      EXPECT_NEAR(poop.x, at.x, 0.01f);
      EXPECT_NEAR(poop.z, at.z + 0.05f, 0.01f);
      EXPECT_NE(SavedData::GetJSON("TrashList", std::nullopt), std::nullopt) << "the list is stored";
      EXPECT_EQ(Played(Sounds::AnimalPoop), 1u);
      EXPECT_EQ(cow->trashFeedTimes, 0);
      game.Frames(1);
      EXPECT_EQ(PlayingOn(*cow, AnimationTrack::Movement), "Squat");
      EXPECT_EQ(PlayingOn(*cow, AnimationTrack::Emotion), "Surprise");
      // Together with the frame above this stops just short of the two seconds of Pooping, and the
      // next 0.2 s crosses them.
      game.Seconds(1.9);
      EXPECT_EQ(cow->state, AnimalState::Pooping);
      game.Seconds(0.2);
      EXPECT_EQ(cow->state, AnimalState::Walking) << "after two seconds";
    } else {
      EXPECT_EQ(cow->state, AnimalState::Walking) << "meal " << meal;
      EXPECT_EQ(world->listTrash.list.size(), trash) << "meal " << meal;
      EXPECT_EQ(Played(Sounds::AnimalPoop), 0u) << "meal " << meal;
    }
  }
}

TEST_F(AnimalNeedsTest, TrashDropsOnlyWhileWaitingAndIsAPoopOnlyWhenThePoopTemplateIsDrawn) {
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, AnimalLifeTypes::Adult);
  game.Frames(1);
  // An animal that never waits never drops random trash, however long its timer has run out.
  cow->state = AnimalState::InToy;
  cow->trashTimer = 0;
  game.Seconds(2);
  EXPECT_TRUE(world->listTrash.list.empty());

  std::set<int> drawn;
  // The template is drawn at random, so forty rounds give each of the six possible types many
  // chances to turn up in the set.
  for (int i = 0; i < 40; ++i) {
    // A poop in the round before leaves the cow in Pooping, so each round puts it back to Waiting.
    // The long wait time keeps it from walking off before the expired trash timer is looked at.
    cow->SetState(AnimalState::Waiting);
    cow->waitTime = 100;
    cow->trashTimer = 0;
    SoundController::ClearHistory();
    const size_t before = world->listTrash.list.size();
    game.Frames(1);
    ASSERT_EQ(world->listTrash.list.size(), before + 1) << "a wait with the timer run out drops trash";
    const int type = world->listTrash.list.back().type;
    drawn.insert(type);
    // The lower bound is loosened by 0.1 because part of the new interval may already have been
    // counted off in this frame.
    EXPECT_GE(cow->trashTimer, cow->trashTimeMin - 0.1f) << "a new interval is drawn";
    EXPECT_LE(cow->trashTimer, cow->trashTimeMax);
    const bool poop = type == 0;
    EXPECT_EQ(cow->state, poop ? AnimalState::Pooping : AnimalState::Waiting) << "type " << type;
    EXPECT_EQ(Played(Sounds::AnimalPoop), poop ? 1u : 0u) << "type " << type;
  }
  EXPECT_EQ(drawn.count(3), 0u) << "the coin piece is the clothes rack's";
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 4, 5, 6})) << "every other template is drawn";
  // The next frame's wait drops nothing: the timer was drawn again.
  const size_t count = world->listTrash.list.size();
  cow->SetState(AnimalState::Waiting);
  cow->waitTime = 100;
  game.Frames(2);
  EXPECT_EQ(world->listTrash.list.size(), count);
}

TEST_F(AnimalNeedsTest, ABabyFedThreeTimesAsksToGrowUpAndATapGrowsItToAStoredAdultThatUnlocksTheGames) {
  // Both start in the locked state, so the unlocked value and the visible button checked at the
  // end can only come from the growth.
  SavedData::SetInt("GamesUnlocked", 0);
  world->uiGames->SetActive(false);
  // The world's current id is the one the next spawned animal takes. The stored meal count must
  // therefore be written under that key before Spawn, which reads it into the feed counter.
  const int id = world->animalId;
  SavedData::SetInt(AnimalBehaviour::FeedCounterKey(id), 2);
  AnimalBehaviour* bunny = Spawn(AnimalTypes::bunny, AnimalLifeTypes::Baby);
  EXPECT_EQ(bunny->babyFeedCounter, 2) << "meals survive a restart";
  game.Frames(1);
  bunny->babyHungerTimer = 10;
  ASSERT_NO_FATAL_FAILURE(Eat(bunny));
  EXPECT_EQ(bunny->babyFeedCounter, 3);
  EXPECT_EQ(SavedData::GetInt(AnimalBehaviour::FeedCounterKey(id), 0), 3);
  // The timer is not exactly 0 here: it was reset from 10 when the meal started and has been
  // running since.
  EXPECT_LT(bunny->babyHungerTimer, 2.5f) << "the meal started its hunger afresh";
  EXPECT_TRUE(BubbleShows(*bunny, MindBubbleState::Growup));
  EXPECT_TRUE(bunny->CanGrowUp());

  // Fed again while ready, it asks again after the meal.
  bunny->mindBubble->Hide();
  ASSERT_NO_FATAL_FAILURE(Eat(bunny));
  EXPECT_EQ(bunny->babyFeedCounter, 4);
  EXPECT_TRUE(BubbleShows(*bunny, MindBubbleState::Growup));

  // A tap on it starts the growth instead of picking it up.
  bunny->SetState(AnimalState::Waiting);
  bunny->waitTime = 100;
  game.Frames(1);
  // The finger lands half a unit above the animal's origin. It goes down, stays for one frame and
  // lifts, so the press is seen before the release.
  GameDriver::Down(0, world->gameCamera->WorldToScreen(bunny->transform().position() + eng::Vec3{0, 0.5f, 0}));
  game.Frames(1);
  GameDriver::Up(0);
  EXPECT_TRUE(bunny->canGrow);
  EXPECT_FALSE(bunny->mindBubble->IsShowing());
  EXPECT_NE(bunny->state, AnimalState::Dragging);
  game.Seconds(1);
  EXPECT_NEAR(bunny->transform().localScale().x, 0.9f, 0.02f) << "from 80 % to full size in two seconds";
  EXPECT_EQ(bunny->lifeType, AnimalLifeTypes::Baby);
  EXPECT_EQ(game.Find("StarBurst"), nullptr);
  // This brings the growth to a little over its two seconds. The stage, the stored value and the
  // star burst change only at the end, which is why the baby stage and the missing burst are
  // checked halfway.
  game.Seconds(1.05);
  EXPECT_EQ(bunny->lifeType, AnimalLifeTypes::Adult);
  EXPECT_EQ(bunny->data.lifeType, AnimalLifeTypes::Adult);
  EXPECT_FLOAT_EQ(bunny->transform().localScale().x, 1);
  EXPECT_EQ(SavedData::GetInt("bunny", -1), 3) << "stored as Adult";
  EXPECT_EQ(SavedData::GetInt("GamesUnlocked", 0), 1);
  EXPECT_TRUE(world->uiGames->activeSelf()) << "the games button shows";
  EXPECT_NE(game.Find("StarBurst"), nullptr);

  // The new adult's hunger starts afresh: it does not ask for food the moment it is grown.
  EXPECT_GE(bunny->adultHungerTime, bunny->minAdultEatTime);
  EXPECT_LE(bunny->adultHungerTime, bunny->maxAdultEatTime);
  game.Frames(2);
  EXPECT_NE(bunny->state, AnimalState::WaitingForFood);
  EXPECT_FALSE(BubbleShows(*bunny, MindBubbleState::AdultEat));
}

TEST_F(AnimalNeedsTest, ATapOnTheGrowUpBubbleItselfGrowsTheBaby) {
  AnimalBehaviour* bunny = Spawn(AnimalTypes::bunny, AnimalLifeTypes::Baby);
  bunny->SetState(AnimalState::Waiting);
  bunny->waitTime = 100;
  // The state is shown directly, without any meals, so the growth here rests on the bubble alone.
  bunny->mindBubble->Show(MindBubbleState::Growup);
  game.Seconds(0.5);  // grown in
  // The bubble stands in front of the animal's own tap area; the finger lands on the bubble.
  const eng::BoxCollider2D* area = bunny->mindBubble->myCollider.Get();
  // The collider's offset is in the bubble's own units and has to be multiplied by its world
  // scale: an offset of 0.5 at scale 2 lies one unit from the bubble's position.
  const float s = bunny->mindBubble->transform().lossyScale().x;
  game.TapAt(world->gameCamera->WorldToScreen(bunny->mindBubble->transform().position() +
                                              eng::Vec3{area->offset().x * s, area->offset().y * s, 0}));
  EXPECT_TRUE(bunny->canGrow);
  EXPECT_NE(bunny->state, AnimalState::Dragging);
}

}  // namespace
}  // namespace Pelkin
