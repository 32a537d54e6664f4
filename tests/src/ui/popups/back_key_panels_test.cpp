// The back key (Escape) on the panels of the room that earlier tests did not reach: it closes the
// panel on top and leaves the room only when none is open.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/machine/popup_matching_scheme.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/ui/popups/parental_gate.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Drives the running game through the harness, opens one panel at a time, queues the back key and
// checks that the panel goes while the scene under it stays. Each case pairs an action that opens
// a panel with a probe that tells whether it is open. The probe must hold before the key is
// queued, so a panel that never appeared cannot pass as closed. The cases share one game and run
// in order, first in the room and then in the postcard mini-game, where a result popup and the
// final exit follow them.
TEST(BackKeyPanelsTest, EscapeClosesTheShopTheSchemeAndTheParentalGateAndTheRoomStays) {
  test::GameHarness game;
  game.LaunchIntoRoom();
  World* world = World::instance;
  ASSERT_NE(world, nullptr);
  struct Case {
    const char* name;
    std::function<void()> openIt;
    std::function<bool()> isOpen;
  };
  // A closed panel may be gone or merely inactive, so a missing object and one hidden by itself or
  // by a parent both count as closed.
  const auto shown = [&](const char* name) {
    eng::GameObject* o = game.Find(name);
    return o && o->activeInHierarchy();
  };
  const Case cases[] = {
      {"shop", [&] { game.Tap("ShopButton"); }, [&] { return shown("PopupShop"); }},
      {"scheme",
       [&] {
         // With no popup behind the reference nothing is opened, and the isOpen check in the loop
         // reports it.
         if (PopupMatchingScheme* s = world->machineSchemePopup.Get()) {
           s->Init();
           s->Show();
         }
       },
       [&] { return shown("PopupMatchingScheme/Panel"); }},
      {"parental gate", [] { ParentalGate::Ask("a test page", [] {}); },
       [] { return ParentalGate::Find() != nullptr; }},
  };
  for (const Case& c : cases) {
    c.openIt();
    game.Seconds(0.6);
    ASSERT_TRUE(c.isOpen()) << c.name;
    eng::Input::QueueKey(eng::Key::Back);
    game.Seconds(0.6);
    // Must stay a fatal check placed before goBack is read: if the room had been left, the saved
    // world pointer could no longer be relied on.
    ASSERT_EQ(World::instance, world) << c.name << ": the room is left with it open";
    EXPECT_FALSE(c.isOpen()) << c.name << " stays open";
    EXPECT_FALSE(world->goBack) << c.name << ": the room is left with it open";
  }
}

TEST(BackKeyPanelsTest, InAMiniGameEscapeClosesTheOpenPopupBeforeItLeavesTheGame) {
  test::GameHarness game;
  game.UsePlaceholderAds();  // the postcard game's coins offer
  game.LaunchIntoRoom();
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
  ASSERT_TRUE(game.RunUntil([] { return MinigameShell::instance != nullptr; }, 2));
  game.Seconds(0.6);
  const auto inPostcard = [] { return eng::SceneManager::Active()->name() == "PostCard"; };
  struct Case {
    const char* name;
    std::function<void()> openIt;
    std::function<bool()> isOpen;
  };
  const Case cases[] = {
      {"coins offer", [&] { game.Tap("CoinsBar/AddCoinsButton"); },
       [&] {
         eng::GameObject* o = game.Find("PopupWatchAdGetCoins");
         return o && o->activeInHierarchy();
       }},
      {"parental gate", [] { ParentalGate::Ask("a test page", [] {}); },
       [] { return ParentalGate::Find() != nullptr; }},
  };
  for (const Case& c : cases) {
    c.openIt();
    game.Seconds(0.6);
    ASSERT_TRUE(c.isOpen()) << c.name;
    eng::Input::QueueKey(eng::Key::Back);
    game.Seconds(1.5);
    EXPECT_FALSE(c.isOpen()) << c.name << " stays open";
    // Fatal for the same reason: the next line reads through the shell's instance, which belongs
    // to the mini-game still being up.
    ASSERT_TRUE(inPostcard()) << c.name << ": the game is left with it open";
    ASSERT_FALSE(MinigameShell::instance->goBack) << c.name << ": the game is left with it open";
  }
  // A result popup is the end of a run: the back key goes home as its home button does.
  bool home = false;
  // The last callback only sets the flag and loads no scene, so the mini-game can still be active
  // when the second key is queued below.
  ASSERT_NE(MinigameShell::instance->ShowResult(false, RewardData{}, [] {}, [&] { home = true; }), nullptr);
  game.Seconds(0.6);
  eng::Input::QueueKey(eng::Key::Back);
  game.Frames(2);
  EXPECT_TRUE(home || MinigameShell::instance->goBack) << "the back key does nothing over the result";
  eng::Input::QueueKey(eng::Key::Back);
  EXPECT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 8))
      << "with nothing open, the back key leaves the game";
}

}  // namespace
}  // namespace Pelkin
