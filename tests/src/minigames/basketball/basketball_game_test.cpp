/*
 * Plays the basketball minigame in a simulated game and checks what the player, the store and the
 * log end up with. A test enters through the room, waits until the cannon is loaded, then fires or
 * sets the controller up by hand and runs frames until a state changes. Controller, cannon and
 * animals belong to the running scene, so references to them must be taken again after a scene
 * load or a new harness. The store outlives a scene load within one harness, and some tests use
 * this to play a later run. Order matters throughout: stored values go in before the scene loads,
 * and shots come after loading has finished.
 */
#include "src/minigames/basketball/basketball_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/backend.h"
#include "engine/platform/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/anim/skeleton_animation.h"
#include "src/core/audio/sound_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/scenes.h"
#include "src/minigames/basketball/basketball_aim_hint.h"
#include "src/minigames/basketball/basketball_animal.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/minigames/basketball/basketball_progress.h"
#include "src/minigames/basketball/basketball_reward.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using State = BasketballAnimalState;
// Angles are measured from straight up and positive ones lean left, so -26 points right along
// about (0.44, 0.90), that is (-sin, cos) of the angle.
constexpr float kScoringAngle = -26;  // from the cannon into the first level's basket
constexpr float kShortAngle = -8;     // lands well short of it

// googletest builds a new fixture for each test, so a test starts with its own harness. Only tests
// that loop over several cases need Fresh() between them.
class BasketballTest : public ::testing::Test {
 protected:
  // The room first (it makes the store), then the store as the case needs, then the game.
  BasketballGameController& Enter(const std::function<void()>& prepare = {}) {
    harness_->LaunchIntoRoom();
    // Calling an empty std::function throws, so the default argument has to be skipped here.
    if (prepare) prepare();
    // Seeding directly before the load gives the scene the same random sequence on each run,
    // whatever the room or prepare() drew earlier.
    eng::Random::Seed(7);
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::Basketball));
    // The ASSERT macros return void and cannot be used in a function that returns a reference, so
    // the helpers here report a failed wait with EXPECT.
    EXPECT_TRUE(harness_->RunUntil([] { return BasketballGameController::instance != nullptr; }, 2));
    return *BasketballGameController::instance;
  }
  // Both conditions are needed: the controller must have finished its level transition and the
  // cannon must hold an animal. Either can come true before the other, and firing depends on both.
  BasketballCannon& WaitLoaded(BasketballGameController& g) {
    EXPECT_TRUE(harness_->RunUntil(
        [&] { return g.state == BasketballGameState::Gameplay && g.cannon->state == ToyState::Equipped; }, 8));
    return *g.cannon.Get();
  }
  // Fires the loaded animal at `angle` degrees and returns it.
  BasketballAnimal& Fire(BasketballGameController& g, float angle) {
    // The animal is read from the cannon before the shot, because the cannon later takes the next
    // one. The angle is written straight to the barrel's pivot, with no touch involved, and
    // EndRemove() then fires as a lifted finger would.
    BasketballCannon& c = WaitLoaded(g);
    BasketballAnimal* a = c.animal.Get();
    EXPECT_NE(a, nullptr);
    c.pivotRotTransform->transform().SetLocalAngleZ(angle);
    c.EndRemove();
    return *a;
  }
  // Every animal still playing leaves at once, as if it had rolled off the screen.
  static void RemoveAll(BasketballGameController& g) {
    while (!g.gamePlayAnimals.empty()) g.gamePlayAnimals.front()->RemovedFromStage();
  }
  // A missing key reads as 0, so an expected 0 covers both a value never written and a stored
  // zero.
  static int Stored(const std::string& key) { return SavedData::GetInt(key, 0); }
  // A new game with its own data folder, for the next case of a table.
  void Fresh() {
    // The old game is destroyed before the new one is built. Assigning make_unique directly would
    // construct the second while the first still lived, and the two would share statics such as
    // BasketballGameController::instance.
    harness_.reset();
    harness_ = std::make_unique<test::GameHarness>();
  }
  std::unique_ptr<test::GameHarness> harness_ = std::make_unique<test::GameHarness>();
};

// Shots that score from across the ring: one drops straight in, the others bounce off the rim or the
// board first and the animal rolls back across the court before it rests.
TEST_F(BasketballTest, AnAnimalFiredIntoTheRingOntoTheRewardClearsTheLevelAndRejoinsTheQueue) {
  for (float angle : {kScoringAngle, -30.0f, -22.0f}) {
    SCOPED_TRACE(angle);
    Fresh();
    BasketballGameController& g = Enter();
    // Read before the shot, since the later check compares the stored total with this one plus the
    // level's pay.
    const int coins = Stored("Coins");
    const int pay = g.levelData[0].coinValue;
    BasketballAnimal& a = Fire(g, angle);
    EXPECT_EQ(a.state, State::InAir);
    ASSERT_TRUE(harness_->RunUntil([&] { return a.state != State::InAir; }, 4));
    EXPECT_EQ(a.state, State::AddToRow) << "through the ring and onto the reward";
    EXPECT_FALSE(g.reward->gameObject().activeSelf()) << "the reward is taken";
    ASSERT_TRUE(harness_->RunUntil([&] { return g.currentLevel == 1; }, 6)) << "once it has come to rest";
    EXPECT_EQ(g.state, BasketballGameState::LevelTransition);
    // The queue holds three animals at the start of a run. A scorer goes back in at the end, so
    // the count stays at three, while a miss would leave two.
    EXPECT_EQ(g.gamePlayAnimals.size(), 3u);
    EXPECT_EQ(g.gamePlayAnimals.back().Get(), &a) << "to the end of the queue";
    // Coins and the next reward arrive by animation, so the store and the reward are only checked
    // after a second.
    harness_->Seconds(1);
    EXPECT_EQ(Stored("Coins"), coins + pay) << "the level's coins flew to the bar";
    EXPECT_TRUE(g.reward->gameObject().activeSelf()) << "the next level's reward hangs";
    EXPECT_EQ(g.progress->state, ProgresState::InPlace);
    // One cleared level moves the picture by the bar's width divided by the levels needed for the
    // first trophy: with 3 levels that is a third of the bar.
    EXPECT_EQ(g.progress->animalImage->anchoredPosition.x,
              g.progress->animalInitialPos.x + BasketballProgress::progressBarWidth / static_cast<float>(g.trophieLevels[0]));
  }
}

// A miss has two stages. The animal leaves the queue as soon as it lands, in state
// RemoveFromScreen, but it becomes Removed only after it has rested and walked off, back at its
// starting x. The level stays the same and the cannon loads another animal.
TEST_F(BasketballTest, AShortShotLandsOnTheGroundIsOutAndTheNextAnimalIsLoaded) {
  BasketballGameController& g = Enter();
  BasketballAnimal& a = Fire(g, kShortAngle);
  ASSERT_TRUE(harness_->RunUntil([&] { return a.state != State::InAir; }, 4));
  EXPECT_EQ(a.state, State::RemoveFromScreen);
  EXPECT_EQ(g.gamePlayAnimals.size(), 2u);
  ASSERT_TRUE(harness_->RunUntil([&] { return a.state == State::Removed; }, 8)) << "rests, then walks off";
  EXPECT_EQ(a.transform().position().x, a.beginPos.x);
  EXPECT_EQ(g.currentLevel, 0);
  BasketballCannon& c = WaitLoaded(g);
  EXPECT_NE(c.animal.Get(), &a);

  // The state turns to Exit at once, while the room's scene becomes active only later, so the
  // second check has to wait.
  harness_->Tap("BackButton");
  EXPECT_EQ(g.state, BasketballGameState::Exit);
  EXPECT_TRUE(harness_->RunUntil(
      [] { return eng::SceneManager::Active() && eng::SceneManager::Active()->index() == static_cast<int>(Scenes::Game); }, 8))
      << "home through the fade";
}

// Level 0, one-degree steps: whether each angle scores must not depend on whether the animal was
// the first fired or waited in the queue first (resting on the ground there). Prints the table.
TEST_F(BasketballTest, AQueuedAnimalScoresAtTheSameAnglesAsTheFirst) {
  // Plays one whole new game per call. For the queued case a deliberate miss uses up the first
  // animal, so the shot under test is made by the second.
  auto scores = [&](float angle, bool queued) {
    Fresh();
    BasketballGameController& g = Enter();
    if (queued) {
      BasketballAnimal& first = Fire(g, kShortAngle);
      EXPECT_TRUE(harness_->RunUntil([&] { return first.state == State::Removed; }, 8));
      harness_->Seconds(1);  // the next one has rested at the cannon a while
    }
    BasketballAnimal& a = Fire(g, angle);
    // The result of the wait is ignored on purpose, since hit and miss are both valid here. A miss
    // ends the wait when the animal leaves the queue, and a timeout also counts as not scoring.
    harness_->RunUntil([&] { return g.currentLevel == 1 || !g.Contains(a); }, 8);
    return g.currentLevel == 1;
  };
  int first = 0, queued = 0, differ = 0;
  std::string table;
  // Both ends are included, which makes 29 angles and two games for each.
  for (int angle = -42; angle <= -14; ++angle) {
    const bool f = scores(static_cast<float>(angle), false), q = scores(static_cast<float>(angle), true);
    first += f;
    queued += q;
    differ += f != q;
    // The first letter is the first animal and the second the queued one: "-26 SS" means both
    // scored, "-30 S-" that only the first did.
    table += std::to_string(angle) + (f ? " S" : " -") + (q ? "S " : "- ");
  }
  std::printf("basketball level 0, -42..-14 degrees: first %d of 29, queued %d of 29\n%s\n", first, queued, table.c_str());
  // A grazing shot at the edge of the scoring range may go either way with the physics step's phase
  // at the moment of firing; anything more is a different rule.
  EXPECT_LE(differ, 2) << table;
  // Limits a loss on the queued side: with 15 hits for the first animal, the queued one needs at
  // least 14.
  EXPECT_GE(queued, first - 1) << table;
  // Without this, a game in which nothing ever scores would pass, as 0 differences and 0 hits
  // satisfy both checks above.
  EXPECT_GE(first, 10) << table;
}

// The aim dots are the flight itself: fired along them, the animal passes every shown dot, and the
// dots end where it first touches something (or run the whole look-ahead when it touches nothing).
TEST_F(BasketballTest, TheAimDotsLieOnTheRealFlightUpToTheFirstThingItHits) {
  // The angles cover steep, scoring and short shots, and the branch at the end handles flights
  // that hit something as well as those that do not.
  for (float angle : {-50.0f, -40.0f, kScoringAngle, -14.0f, kShortAngle}) {
    SCOPED_TRACE(angle);
    Fresh();
    BasketballGameController& g = Enter();
    BasketballCannon& c = WaitLoaded(g);
    // The barrel must be turned before DrawTajectory(), as the dots are worked out for the angle
    // it has at that moment. Dots that are switched off are not part of the shown path and are
    // left out.
    c.pivotRotTransform->transform().SetLocalAngleZ(angle);
    c.DrawTajectory();
    std::vector<eng::Vec3> dots;
    for (const auto& d : c.trajectoryPoints)
      if (d && d->activeSelf()) dots.push_back(d->transform().position());
    ASSERT_FALSE(dots.empty());
    BasketballAnimal* a = c.animal.Get();
    ASSERT_NE(a, nullptr);
    // The hit sound is the sign of a first contact, so sounds from before the shot must not count.
    SoundController::ClearHistory();
    c.EndRemove();
    // Starts with the position before the first step, so that the first piece of the path begins
    // at the launch point.
    std::vector<eng::Vec3> path{a->transform().position()};
    // Followed for as long as the dots look ahead (their last one is three steps short of it), and
    // one physics step more: the flight starts on the first step after the firing frame, up to a
    // step later depending on where the frames fall against the steps.
    const double lookAhead = (BasketballCannon::kTrajectorySteps - 2) * eng::Time::fixedDeltaTime;
    const double fired = eng::Time::time;
    while (eng::Time::time - fired < lookAhead && test::Played(Sounds::BallHit) == 0) {
      harness_->Frames(1);
      path.push_back(a->rb->position());
    }
    const bool touched = test::Played(Sounds::BallHit) > 0;
    // Gives the shortest distance from a dot to the flown path, taken as straight pieces between
    // sampled positions. The dot is projected onto each piece and t is clamped to its ends. For a
    // piece from (0, 0) to (2, 0) and a dot at (1, 0.04), t is 2 / 4 = 0.5 and the distance 0.04,
    // just within the limit of 0.05.
    auto distanceToPath = [&](eng::Vec3 p) {
      float best = 1e9f;
      for (size_t i = 1; i < path.size(); ++i) {
        const eng::Vec3 d = path[i] - path[i - 1];
        const float len2 = d.x * d.x + d.y * d.y;
        // Two samples are equal when no physics step fell between two frames. The length is then
        // 0, and t becomes 0 instead of dividing by it.
        const float t = len2 > 0 ? std::clamp(((p.x - path[i - 1].x) * d.x + (p.y - path[i - 1].y) * d.y) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, std::hypot(p.x - path[i - 1].x - t * d.x, p.y - path[i - 1].y - t * d.y));
      }
      return best;
    };
    for (size_t k = 0; k < dots.size(); ++k) EXPECT_LT(distanceToPath(dots[k]), 0.05f) << "dot " << k << " off the flight";
    const float step = 10 * eng::Time::fixedDeltaTime;  // the most a dot's step can travel, about
    if (touched) {
      // This is where the body stood on the frame that noticed the sound, which can be a little
      // after the contact itself, so the tolerance below is wider than the one for dots on the
      // path.
      const eng::Vec3 hit = path.back();
      EXPECT_LT(std::hypot(dots.back().x - hit.x, dots.back().y - hit.y), 3 * step + 0.3f) << "the dots end at the hit";
    } else {
      // Fewer dots would mean that the preview stopped at something the real flight never touched.
      EXPECT_EQ(dots.size(), 18u) << "nothing in the way: every dot";
    }
  }
}

// The loaded animal is drawn in front of the barrel, not half hidden behind it.
TEST_F(BasketballTest, TheLoadedAnimalIsDrawnInFrontOfTheBarrel) {
  BasketballGameController& g = Enter();
  BasketballCannon& c = WaitLoaded(g);
  const auto* barrel = harness_->Find("Barrel")->GetComponent<eng::SpriteRenderer>();
  const auto* base = harness_->Find("CannonBase")->GetComponent<eng::SpriteRenderer>();
  const auto* skeleton = c.animal->skeleton.Get();
  ASSERT_TRUE(barrel && base && skeleton);
  // A higher sorting order is drawn later and so lies on top. The check is strict because equal
  // orders would not settle which one is in front.
  EXPECT_GT(skeleton->sortingOrder, barrel->sortingOrder);
  EXPECT_GT(skeleton->sortingOrder, base->sortingOrder);
}

// A child's first run: a moving hand shows the drag until the first shot, then never again.
TEST_F(BasketballTest, AMovingHandShowsTheDragOnTheFirstShotOfTheFirstRunOnly) {
  // Nothing is prepared in the store, so the shown key is still unset and this counts as a first
  // run.
  BasketballGameController& g = Enter();
  auto* hint = harness_->Find("Cannon")->GetComponent<BasketballAimHint>();
  ASSERT_NE(hint, nullptr);
  WaitLoaded(g);
  harness_->Frames(2);
  ASSERT_TRUE(hint->Showing());
  eng::Transform& hand = hint->hand->gameObject().transform();
  // A copy of the position, whereas `hand` refers to the live transform and moves on with it.
  const eng::Vec3 early = hand.position();
  // Stops partway through the drag, at 0.6 of its duration, when the hand has clearly moved on
  // from the start but has not reached the end.
  harness_->Seconds(BasketballAimHint::kPress + BasketballAimHint::kDrag * 0.6);
  EXPECT_GT(hand.position().x, early.x + 0.5f) << "it moves, along the drag towards the basket";
  EXPECT_GT(hand.position().y, early.y + 0.5f);
  EXPECT_LT(g.cannon->BarrelAngle(), -10) << "the barrel turns with the shown drag, towards the basket";
  // A picture is written only when the environment variable names a folder; an ordinary run leaves
  // no file behind.
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) eng::Backend::SavePng(std::string(dir) + "/basketball_hand.png");
  BasketballAnimal& a = Fire(g, kShortAngle);
  harness_->Frames(1);
  EXPECT_FALSE(hint->Showing());
  EXPECT_EQ(Stored(BasketballAimHint::kShownKey), 1);
  ASSERT_TRUE(harness_->RunUntil([&] { return a.state == State::Removed; }, 8));
  WaitLoaded(g);
  // Half a minute is not needed: thirty frames, against the two that were enough for the hand to
  // appear earlier, give it time to show up if it were going to.
  harness_->Frames(30);
  EXPECT_FALSE(hint->Showing()) << "the second shot has no hand";

  // The harness stays the same, so the key stored by the first shot is still there when the scene
  // loads again.
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Basketball));  // a later run
  ASSERT_TRUE(harness_->RunUntil([] { return BasketballGameController::instance && BasketballGameController::instance->cannon &&
                                             BasketballGameController::instance->cannon->state == ToyState::Equipped; }, 8));
  harness_->Frames(30);
  // The component is looked up again because the earlier pointer belongs to the scene that was
  // replaced.
  EXPECT_FALSE(harness_->Find("Cannon")->GetComponent<BasketballAimHint>()->Showing());
}

// The shot rules of the flight, by placing a fired animal where the case needs it.
TEST_F(BasketballTest, RingWithoutRewardRewardWithoutRingAndRestingOnTheBoardMissAndASideWallRemovesAtOnce) {
  struct Case {
    const char* name;
    bool hideReward;
    bool fromWall;     // placed beside the right wall instead of near the ring
    eng::Vec3 offset;  // from the ring's centre (or the wall)
    eng::Vec3 velocity;
    bool holdX;  // kept from rolling off
    State expect;
  };
  // The first drops through the ring with the reward hidden. The second starts left of the ring
  // and below it, and moves right into the reward without passing the ring. The third is put down
  // on the board with no speed. The fourth leaves to the right and is expected to be Removed
  // directly, without the stage of walking off.
  const Case cases[] = {
      {"ring, no reward", true, false, {0, 0.6f, 0}, {0, -4, 0}, false, State::RemoveFromScreen},
      {"reward from the side", false, false, {-1.2f, -0.95f, 0}, {5, 0, 0}, false, State::RemoveFromScreen},
      {"at rest on the board", false, false, {1.25f, 1.95f, 0}, {0, 0, 0}, true, State::RemoveFromScreen},
      {"out past the side wall", false, true, {-1, 0, 0}, {12, 2, 0}, false, State::Removed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    BasketballGameController& g = Enter();
    const int coins = g.coinsBar->value;
    // This shot only puts an animal in the air; its position and velocity are overwritten below
    // before any further frame runs.
    BasketballAnimal& a = Fire(g, kShortAngle);
    const eng::Vec3 at = k.fromWall ? g.rightWall->transform().position() : g.activeBasket->transform().position();
    if (k.hideReward) g.reward->Hide();
    a.transform().SetPosition(at + k.offset + eng::Vec3{0, 0, -0.1f});
    a.rb->SetVelocity(k.velocity);
    // Adds the x lock to the constraints already set, so the body keeps those it has for the
    // flight.
    if (k.holdX) a.rb->constraints |= eng::RigidbodyConstraints::FreezePositionX;
    ASSERT_TRUE(harness_->RunUntil([&] { return a.state != State::InAir; }, 4));
    EXPECT_EQ(a.state, k.expect);
    EXPECT_FALSE(g.Contains(a));
    if (k.holdX) {
      // Compares whole log lines, so the object's name and the wording must match exactly.
      const auto& log = eng::Log::History();
      EXPECT_NE(std::find(log.begin(), log.end(), "Basketball: BasketballAnimal0 came to rest on 'board'; a miss"), log.end());
    }
    // Gives a wrongly awarded prize time to reach the bar before coins and level are compared.
    harness_->Seconds(1);
    EXPECT_EQ(g.coinsBar->value, coins);
    EXPECT_EQ(g.currentLevel, 0);
  }
}

// Covers two firing rules in one run. A barrel at 0 degrees is turned to 0.5 before the shot, so
// the animal does not go straight up. In button mode the barrel sweeps by itself, a held touch
// does nothing, and lifting the finger fires even far from the cannon.
TEST_F(BasketballTest, AnUprightBarrelIsNudgedAndButtonModeFiresWhereverTheTouchEnds) {
  BasketballGameController& g = Enter();
  eng::Transform& cam = eng::Camera::main()->gameObject().transform();
  const eng::Vec3 rest = cam.localPosition();
  BasketballAnimal& a = Fire(g, 0);
  EXPECT_FLOAT_EQ(g.cannon->BarrelAngle(), 0.5f);
  EXPECT_LT(a.rb->velocity().x, 0) << "0.5 degrees leans left";
  harness_->Frames(2);
  EXPECT_NE(cam.localPosition(), rest) << "the camera shakes on firing";
  harness_->Seconds(0.4);
  // Compared exactly: the shake has to restore the old position, or small offsets would add up
  // over many shots.
  EXPECT_EQ(cam.localPosition(), rest) << "and settles back";

  BasketballCannon& c = WaitLoaded(g);
  c.controlType = ControllType::UserButtonClick;
  // The touch has to begin on the cannon, so its world position is converted to screen pixels.
  const eng::Vec2 onCannon = eng::Camera::main()->WorldToScreen(c.gameObject().transform().position());
  eng::Input::QueueDown(0, onCannon);
  harness_->Frames(20);
  EXPECT_EQ(c.state, ToyState::Equipped) << "a held touch does not fire";
  const float before = c.BarrelAngle();
  harness_->Frames(1);
  EXPECT_NE(c.BarrelAngle(), before) << "the barrel sweeps by itself";
  // Kept before the finger lifts, so that the check below looks at the animal that was fired.
  BasketballAnimal* loaded = c.animal.Get();
  eng::Input::QueueMove(0, {1500, 200});
  eng::Input::QueueUp(0, {1500, 200});
  harness_->Frames(2);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->state, State::InAir);
  const float angle = c.BarrelAngle() * eng::kDeg2Rad;
  const eng::Vec3 v = loaded->rb->velocity();
  // The angle from straight up is atan2(-x, y), matching the sign of the barrel angle. Gravity has
  // already slowed the climb, and 9.81 * 0.04, about 0.39, puts back what 0.04 seconds of it took.
  // The tolerance of 0.08 radians is about 4.6 degrees.
  EXPECT_NEAR(std::atan2(-v.x, v.y + 9.81f * 0.04f), angle, 0.08f) << "along the barrel";
  EXPECT_GE(c.BarrelAngle(), -50.0f);
  EXPECT_LE(c.BarrelAngle(), -10.0f);
}

// An animal that can no longer land must not stall the run. One below the floor goes out within a
// second, one hanging in the air goes out at the flight time limit, and losing all three ends the
// run as lost.
TEST_F(BasketballTest, AnAnimalThatLeavesEveryColliderOrNeverLandsIsOutWithALogLine) {
  BasketballGameController& g = Enter();
  // Both texts must stand in the same log line: the reason and the fact that the animal is out.
  auto logged = [](const char* text) {
    const auto& log = eng::Log::History();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos && l.find("out of the game") != std::string::npos;
    });
  };
  for (int k = 0; k < 3; ++k) {
    BasketballAnimal& a = Fire(g, kShortAngle);
    if (k == 1) {  // held in the open air, touching nothing
      a.transform().SetPosition({0, 0, -0.1f});
      // With no gravity and no speed it hangs where it is, so only the time limit can end this
      // flight.
      a.rb->useGravity = false;
      a.rb->SetVelocity({0, 0, 0});
      ASSERT_TRUE(harness_->RunUntil([&] { return a.state == State::Removed; }, BasketballAnimal::kMaxFlightSeconds + 1));
      EXPECT_TRUE(logged("did not land in 12 s"));
    } else {  // under the floor
      a.transform().SetPosition({0, -30, -0.1f});
      a.rb->SetVelocity({0, -5, 0});
      ASSERT_TRUE(harness_->RunUntil([&] { return a.state == State::Removed; }, 1));
      EXPECT_TRUE(logged("left every collider"));
    }
  }
  EXPECT_EQ(g.state, BasketballGameState::Lose) << "the run still ends";
}

// The end of a run, by the level the controller stands at when the next level is set up.
TEST_F(BasketballTest, RunsEndAtATrophyLevelAtTheLastLevelAndWhenNoAnimalIsLeft) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void(BasketballGameController&)> act;
    BasketballGameState state;
    int score, best, trophieLevel;
  };
  // Marks the five trophies as owned through keys such as "trophie3owned". This alone does not
  // start endless mode, which follows the stored trophieLevel.
  auto ownAll = [] {
    for (int l : {3, 6, 9, 12, 15}) SavedData::SetInt("trophie" + std::to_string(l) + "owned", 1);
  };
  // Builds an action that clears levels without shots: it raises the level and sets it up, as
  // happens after a hit. The transition is skipped by putting the state back to Gameplay, while a
  // Win is left as it is.
  auto clear = [](int times) {
    return [times](BasketballGameController& g) {
      for (int i = 0; i < times; ++i) {
        g.IncreaseLevel();
        g.InitLevel();
        if (g.state == BasketballGameState::LevelTransition) g.state = BasketballGameState::Gameplay;
      }
    };
  };
  // With trophies still to win, three cleared levels end the run at the first one. With all owned,
  // the run passes those levels and ends after 17. In endless mode the score is endlessLevelCount:
  // 3 beats a record of 2 and is stored, but loses to 9, which stays.
  const Case cases[] = {
      {"first trophy", {}, clear(3), BasketballGameState::Win, 3, 3, 1},
      {"every level, trophies owned", ownAll, clear(17), BasketballGameState::Win, 17, 17, 0},
      {"all lost on level 0", [] { SavedData::SetInt("BasketballHighscore", 4); }, RemoveAll,
       BasketballGameState::Lose, 0, 4, 0},
      {"endless beats the record",
       [ownAll] {
         ownAll();
         SavedData::SetInt("trophieLevel", 5);
         SavedData::SetInt("BasketballHighscore", 2);
       },
       [](BasketballGameController& g) {
         g.endlessLevelCount = 3;
         RemoveAll(g);
       },
       BasketballGameState::Win, 3, 3, 5},
      {"endless short of the record",
       [ownAll] {
         ownAll();
         SavedData::SetInt("trophieLevel", 5);
         SavedData::SetInt("BasketballHighscore", 9);
       },
       [](BasketballGameController& g) {
         g.endlessLevelCount = 3;
         RemoveAll(g);
       },
       BasketballGameState::Lose, 3, 9, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    BasketballGameController& g = Enter(k.prepare);
    // The scene must have finished its own start first, or its transition would still be changing
    // the state while the action runs.
    WaitLoaded(g);
    k.act(g);
    EXPECT_EQ(g.state, k.state);
    eng::GameObject* popup = harness_->Find(k.state == BasketballGameState::Win ? "PopupWin" : "PopupLose");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(Stored("BasketballHighscore"), k.best);
    EXPECT_EQ(Stored("trophieLevel"), k.trophieLevel);
    EXPECT_EQ(g.CreateRewardData().score, k.score);
  }
}

// The last level's coins may still be flying when the run ends (won or lost): the result waits for
// them and counts every coin the run earned.
TEST_F(BasketballTest, TheResultOpensOnceEveryCoinOfTheRunHasLandedAndCountsThemAll) {
  struct Case {
    const char* name;
    bool win;
  };
  for (const Case& k : {Case{"won at the last level", true}, Case{"lost with no animal left", false}}) {
    SCOPED_TRACE(k.name);
    Fresh();
    BasketballGameController& g = Enter();
    WaitLoaded(g);
    const int pay = g.levelData[0].coinValue;
    // Sends the coins off before the run is ended, so they are still in the air when the result is
    // decided.
    g.coinsBar->AddCoins(pay, g.reward->transform().position());
    if (k.win) {
      // Stands at the last index, so IncreaseLevel() steps past the table and InitLevel() finds no
      // level left to set up.
      g.currentLevel = static_cast<int>(g.levelData.size()) - 1;
      g.IncreaseLevel();
      g.InitLevel();
    } else {
      // The loop in RemoveAll() ends because RemovedFromStage() takes the front animal out of the
      // list; taking the last one loses the run.
      RemoveAll(g);
    }
    const char* popupName = k.win ? "PopupWin" : "PopupLose";
    // The state changes at once; only the popup is held back until the coins have landed.
    EXPECT_EQ(g.state, k.win ? BasketballGameState::Win : BasketballGameState::Lose);
    EXPECT_EQ(harness_->Find(popupName), nullptr) << "not while a coin flies";
    ASSERT_TRUE(harness_->RunUntil([&] { return harness_->Find(popupName) != nullptr; }, 1));
    EXPECT_TRUE(g.coinsBar->coins.empty());
    EXPECT_EQ(harness_->Find(std::string(popupName) + "/Panel/CoinsCollected")->GetComponent<eng::Text>()->text,
              std::to_string(pay));
  }
}

// Starts one trophy short, wins it at level 15 and plays again in the same scene. By then the
// stored trophieLevel is 5, which would mean endless mode on a new entry, yet the running scene
// keeps its mode and only hides the bar. A second visit to level 15 gives nothing and leaves the
// stored level at 5.
TEST_F(BasketballTest, TheLastTrophyIsWonOnceAndPlayingAgainStaysANormalRunWithoutTheBar) {
  BasketballGameController& g = Enter([] {
    for (int l : {3, 6, 9, 12}) SavedData::SetInt("trophie" + std::to_string(l) + "owned", 1);
    SavedData::SetInt("trophieLevel", 4);
  });
  EXPECT_FALSE(g.endlessMode);
  WaitLoaded(g);
  g.currentLevel = 15;
  g.InitLevel();
  EXPECT_EQ(g.state, BasketballGameState::Win);
  EXPECT_EQ(Stored("trophie15owned"), 1);
  EXPECT_EQ(Stored("scrollToTrophy"), 1);
  EXPECT_EQ(Stored("trophieLevel"), 5);
  harness_->Seconds(1);
  harness_->Tap("PlayAgainButton");
  harness_->Frames(2);
  EXPECT_EQ(g.currentLevel, 0);
  EXPECT_FALSE(g.endlessMode) << "decided when the scene was entered";
  EXPECT_FALSE(g.progress->gameObject().activeSelf());
  EXPECT_EQ(harness_->Find("PopupWin"), nullptr);
  WaitLoaded(g);
  g.currentLevel = 15;
  EXPECT_FALSE(g.TryGiveTrophy()) << "already owned";
  EXPECT_EQ(Stored("trophieLevel"), 5);
}

TEST_F(BasketballTest, EndlessModeNeverDrawsTheLastLevel) {
  BasketballGameController& g = Enter([] {
    for (int l : {3, 6, 9, 12, 15}) SavedData::SetInt("trophie" + std::to_string(l) + "owned", 1);
    SavedData::SetInt("trophieLevel", 5);
  });
  EXPECT_TRUE(g.endlessMode);
  EXPECT_FALSE(g.progress->gameObject().activeSelf()) << "no bar once every trophy is won";
  const int last = static_cast<int>(g.levelData.size()) - 1;
  int highest = 0;
  // With this many draws the highest allowed level is expected to turn up, and the fixed seed
  // keeps the outcome repeatable. The check below therefore shows both that the last level is left
  // out and that the one before it can be reached.
  for (int i = 0; i < 300; ++i) {
    g.IncreaseLevel();
    highest = std::max(highest, g.currentLevel);
  }
  EXPECT_EQ(highest, last - 1);
  EXPECT_EQ(g.endlessLevelCount, 300);
}

// Endless mode shows what the progress bar cannot: the levels cleared this run and the record to beat.
TEST_F(BasketballTest, EndlessModeShowsTheLevelsClearedAndTheRecordToBeat) {
  BasketballGameController& g = Enter([] {
    for (int l : {3, 6, 9, 12, 15}) SavedData::SetInt("trophie" + std::to_string(l) + "owned", 1);
    SavedData::SetInt("trophieLevel", 5);
    SavedData::SetInt("BasketballHighscore", 7);
  });
  ASSERT_TRUE(g.endlessMode);
  WaitLoaded(g);
  auto shown = [&](const char* name) { return harness_->Find(name)->GetComponent<eng::Text>()->text; };
  ASSERT_NE(harness_->Find("EndlessCounters"), nullptr);
  EXPECT_TRUE(harness_->Find("EndlessCounters")->activeInHierarchy());
  EXPECT_EQ(shown("EndlessLevels"), "0");
  EXPECT_EQ(shown("EndlessRecord"), "7");
  BasketballAnimal& a = Fire(g, kScoringAngle);
  // Also stops when the shot misses, so a failure shows in the counter check without waiting for
  // the full time.
  ASSERT_TRUE(harness_->RunUntil([&] { return g.endlessLevelCount == 1 || !g.Contains(a); }, 8));
  EXPECT_EQ(shown("EndlessLevels"), "1") << "a cleared level counts at once";
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) {
    harness_->Seconds(2);
    eng::Backend::SavePng(std::string(dir) + "/basketball_endless.png");
  }
}

TEST_F(BasketballTest, ANormalRunShowsTheProgressBarAndNoEndlessCounters) {
  BasketballGameController& g = Enter();
  WaitLoaded(g);
  // The counters exist in a normal run too but are switched off, so the check is on the object's
  // own active flag and not on its absence.
  EXPECT_FALSE(harness_->Find("EndlessCounters")->activeSelf());
  EXPECT_TRUE(g.progress->gameObject().activeSelf());
}

TEST_F(BasketballTest, AHorizontalFastBasketOnTopIsNotShiftedAndSwingsOnceASecond) {
  BasketballGameController& g = Enter();
  WaitLoaded(g);
  // Index 1 holds the level numbered 2. The row is replaced before InitLevel(), which reads it
  // when it sets up the basket.
  g.levelData[1] = LevelData{.level = 2, .coinValue = 5, .basketPosition = 0, .basketSize = 2, .basketMovement = 4};
  g.currentLevel = 1;
  g.InitLevel();
  ASSERT_TRUE(harness_->RunUntil([&] { return g.state == BasketballGameState::Gameplay; }, 3));
  EXPECT_EQ(g.basketEndPos.x, 0) << "no random shift for a horizontal basket";
  EXPECT_EQ(g.speed, BasketballGameController::fastSpeed);
  // Both start outside the expected swing of -2.4 to 0, on the far side, so the first sample
  // replaces each of them.
  float lo = 1, hi = -9;
  for (int f = 0; f < 60; ++f) {
    harness_->Frames(1);
    const float x = g.activeBasket->transform().localPosition().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_NEAR(lo, -2.4f, 0.1f);
  EXPECT_NEAR(hi, 0.0f, 0.1f);
  EXPECT_EQ(g.basketFrame->transform().localPosition().y, 0) << "Top";
}

// Negative values become 0 and large ones are cut to the maximum, 5 for the trophy level. Numbers
// too long for an int are cut in the same way by their sign, and text that is not wholly a number,
// such as "1e9x", counts as 0. The mended trophy level then decides endless mode.
TEST_F(BasketballTest, StoredTrophyLevelAndBestThatAreNoNumberOrOutOfRangeAreMendedWithALogLine) {
  struct Case {
    const char *trophieLevel, *highscore;
    bool endless;
    int trophyLevel, best;
  };
  for (const Case& k : {Case{"-4", "-9", false, 0, 0}, Case{"99999", "2000000000", true, 5, BasketballGameController::kMaxHighscore},
                        Case{"99999999999999999999", "-99999999999", true, 5, 0}, Case{"two", "1e9x", false, 0, 0}}) {
    SCOPED_TRACE(k.trophieLevel);
    Fresh();
    // Cleared before entering, so that the lines found below come from this case and not from an
    // earlier one.
    eng::Log::ClearHistory();
    BasketballGameController& g = Enter([&] {
      // Written as text, because SetInt() could not store values such as "two" or a number of
      // twenty digits.
      SavedData::SetString("trophieLevel", k.trophieLevel);
      SavedData::SetString("BasketballHighscore", k.highscore);
    });
    EXPECT_EQ(g.endlessMode, k.endless);
    EXPECT_EQ(g.progress->trophyLevel, k.trophyLevel);
    EXPECT_EQ(Stored("trophieLevel"), k.trophyLevel) << "mended in the store, for the room's shelf too";
    EXPECT_EQ(Stored("BasketballHighscore"), k.best);
    const auto& log = eng::Log::History();
    for (const char* key : {"\"trophieLevel\"", "\"BasketballHighscore\""})
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(key) != std::string::npos; })) << key;
  }
}

}  // namespace
}  // namespace Pelkin
