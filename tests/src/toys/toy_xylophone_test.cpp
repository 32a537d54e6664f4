// The instruments: the playing figure taking over, notes played by any number of fingers, a slide
// striking each bar once, one bar under two fingers, and the drums' own notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/fake_animal.h"
#include "src/input/hover_feedback.h"
#include "src/toys/instrument_note.h"
#include "src/toys/toy_xylophone.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

class ToyXylophoneTest : public test::ToyTestRoom {
 protected:
  // The xylophone with an animal dropped on it, so the playing figure has taken over.
  ToyXylophone* Played(ToyType type = ToyType::Xylophone) {
    auto* x = Toy<ToyXylophone>(type, camX);
    EXPECT_NE(x, nullptr);
    if (!x) return nullptr;
    cat = Adult(AnimalTypes::cat, camX - 3, 1);
    game.Frames(1);
    EXPECT_TRUE(Ride(x, cat));
    return x;
  }
  eng::Vec2 At(const ToyXylophone* x, size_t note) const {
    return Screen(x->notes[note]->transform().position());
  }
  static std::vector<int> Counts(const ToyXylophone* x) {
    std::vector<int> c;
    for (const auto& n : x->notes) c.push_back(n->playCount);
    return c;
  }
  AnimalBehaviour* cat = nullptr;
};

TEST_F(ToyXylophoneTest, AnAnimalDroppedOnItIsReplacedByAPlayingFigureOfItsKind) {
  ToyXylophone* x = Played();
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->equipType, EquipType::Force);
  EXPECT_TRUE(x->FakeAnimalActive());
  EXPECT_FALSE(cat->gameObject().activeSelf()) << "the animal waits hidden inside";
  EXPECT_FALSE(x->touchArea->enabled()) << "no second animal can be dropped in";
  EXPECT_FALSE(x->hat->activeSelf()) << "the cat wears no hat";
  // Five seconds without a note: the animal comes back out and the figure goes.
  ASSERT_TRUE(RunUntilToyState(x, ToyState::Empty, 8));
  EXPECT_FALSE(x->FakeAnimalActive());
  EXPECT_TRUE(cat->gameObject().activeSelf());
  EXPECT_EQ(cat->state, AnimalState::Walking);
}

TEST_F(ToyXylophoneTest, SlidingAFingerAcrossThreeBarsStrikesEachOnceInOrderAndHoldingStillDoesNotRepeat) {
  ToyXylophone* x = Played();
  ASSERT_NE(x, nullptr);
  GameDriver::Down(0, At(x, 2));
  game.Frames(1);
  EXPECT_EQ(Counts(x), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0})) << "in the frame the finger came down";
  EXPECT_TRUE(x->fakeAnimal->isInteracting);
  for (size_t bar : {3u, 4u}) {
    // Across the gap between bars and onto the next one.
    const eng::Vec2 from = At(x, bar - 1), to = At(x, bar);
    for (int k = 1; k <= 4; ++k) {
      GameDriver::Move(0, from + (to - from) * (static_cast<float>(k) / 4));
      game.Frames(1);
    }
  }
  game.Frames(20);
  EXPECT_EQ(Counts(x), (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_TRUE(x->touchList.empty());
  for (const auto& n : x->notes) EXPECT_EQ(n->touch, nullptr);
  EXPECT_EQ(x->state, ToyState::Equipped) << "each strike restarted the stay";
}

TEST_F(ToyXylophoneTest, TwoFingersOnOneBarPlayItOnceUntilTheFirstLifts) {
  ToyXylophone* x = Played();
  ASSERT_NE(x, nullptr);
  GameDriver::Down(0, At(x, 5));
  game.Frames(1);
  GameDriver::Down(1, At(x, 5) + eng::Vec2{0, 20});
  game.Frames(5);
  EXPECT_EQ(x->notes[5]->playCount, 1);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(x->notes[5]->playCount, 2) << "the second finger, still on it, plays it again";
  GameDriver::Up(1);
  game.Frames(2);
  EXPECT_EQ(x->notes[5]->playCount, 2);
}

TEST_F(ToyXylophoneTest, TenFingersAtOncePlayTenBarsAndLeaveNothingHeld) {
  ToyXylophone* x = Played();
  ASSERT_NE(x, nullptr);
  for (int f = 0; f < 10; ++f) GameDriver::Down(f, At(x, static_cast<size_t>(f)));
  game.Frames(1);
  EXPECT_EQ(Counts(x), std::vector<int>(10, 1));
  EXPECT_EQ(x->touchList.size(), 10u);
  // All slide one bar to the right at once, the last one off the end: each bar is taken over by
  // the finger from its left as soon as the one holding it has moved on.
  const eng::Vec2 step = At(x, 1) - At(x, 0);
  for (int f = 0; f < 10; ++f) GameDriver::Move(f, At(x, static_cast<size_t>(f)) + step);
  game.Frames(12);
  EXPECT_EQ(Counts(x), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  for (int f = 0; f < 10; ++f) GameDriver::Up(f);
  game.Frames(2);
  EXPECT_TRUE(x->touchList.empty());
  for (const auto& n : x->notes) EXPECT_EQ(n->touch, nullptr);
}

TEST_F(ToyXylophoneTest, ATapOnAnInstrumentAnAnimalWalkedIntoLetsTheFigureTakeOverAndAnEmptyOneOnlySwells) {
  auto* x = Toy<ToyXylophone>(ToyType::Xylophone, camX);
  ASSERT_NE(x, nullptr);
  game.TapAt(At(x, 4));
  EXPECT_FALSE(x->FakeAnimalActive());
  EXPECT_EQ(x->notes[4]->playCount, 0);
  EXPECT_GT(x->hoverFeedback->animationTime + x->hoverFeedback->smoothScale, 0) << "it swells under the finger";
  AnimalBehaviour* a = Adult(AnimalTypes::puppy, camX - 3, 1);
  game.Frames(1);
  x->EquipToy(*a, true);
  ASSERT_TRUE(RunUntilToyState(x, ToyState::Equipped, 3));
  EXPECT_EQ(x->equipType, EquipType::Auto);
  EXPECT_FALSE(x->FakeAnimalActive()) << "the animal plays by itself at first";
  game.TapAt(At(x, 4));
  EXPECT_EQ(x->equipType, EquipType::Force);
  EXPECT_TRUE(x->FakeAnimalActive());
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(ToyXylophoneTest, TheDrumsPlayTheirOwnThreeRecordings) {
  ToyXylophone* d = Played(ToyType::Drums);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->TypeName(), "ToyDrums");
  ASSERT_EQ(d->notes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(d->notes[i]->clipNote, nullptr) << "drum " << i;
    game.TapAt(At(d, i));
  }
  EXPECT_EQ(Counts(d), (std::vector<int>{1, 1, 1}));
  EXPECT_NE(d->notes[0]->clipNote, d->notes[1]->clipNote);
}

// The room goes while the animal waits hidden in the toy: the toy hands it back on its way out,
// and the animal must leave the physics world again before it is deleted, or the next scene's
// first physics step reads its deleted body.
TEST_F(ToyXylophoneTest, TheRoomGoingWhileTheFigurePlaysLeavesNothingOfTheAnimalInThePhysics) {
  const auto scene = [] { return eng::SceneManager::Active() ? eng::SceneManager::Active()->name() : ""; };
  const auto inRoom = [&] { return scene() == "Game" && World::instance && World::instance->started(); };
  const struct {
    const char* way;
    std::function<void()> leaveAndReturn;
  } ways[] = {
      {"to a mini-game and back",
       [&] {
         World::instance->PlayJumperV2();
         ASSERT_TRUE(game.RunUntil([&] { return scene() == "Jumper"; }, 2));
         game.Frames(30);
         game.Tap("BackButton");
       }},
      {"quit and launch again",
       [&] {
         game.Relaunch();
         game.RunToMenu();
         game.EnterRoom();
         game.DismissInterstitial();
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ToyXylophone* x = Played();
    ASSERT_NE(x, nullptr);
    ASSERT_FALSE(cat->gameObject().activeSelf());
    const int catId = cat->data.id;
    w.leaveAndReturn();
    ASSERT_TRUE(game.RunUntil(inRoom, 5));
    game.Frames(30);
    size_t found = 0;
    for (const auto& ref : World::instance->animals)
      if (const AnimalBehaviour* a = ref.Get(); a && a->data.type == AnimalTypes::cat && a->data.id == catId) {
        ++found;
        EXPECT_TRUE(a->gameObject().activeInHierarchy());
      }
    EXPECT_EQ(found, 1u) << "the cat is back in the room, once";
    world = World::instance;
    camX = world->gameCamera->transform().position().x;
  }
}

}  // namespace
}  // namespace Pelkin
