// Every placement where the game meets an advertisement, with the shipped setting (no source: no
// placeholder screen, no rewarded offer to tap) and with the placeholder source turned on (the
// interstitials come, the offers show and a video watched to the end pays).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/app/game_driver.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/minigames/postcard/postcard_controller.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/panel_ad_controller.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Plays each advertisement placement from a launch to its outcome, once without a source and once
// with the placeholder one. A function per placement drives the game there by taps, drags and
// clock changes, and returns whether the advertisement or offer showed and whether the reward was
// paid. The one test at the end holds them in a table and expects both answers to equal the source
// setting. The helpers find advertisements by the names of their scene objects, so those names
// must match the partner layer's.
bool Shown(GameHarness& game, const std::string& name) {
  eng::GameObject* o = game.Find(name);
  return o && o->activeInHierarchy();
}

// Without a source this runs the whole 4 seconds before it answers false, so a late interstitial
// would still be noticed.
bool InterstitialComes(GameHarness& game) {
  return game.RunUntil([&] { return game.Find("PartnerInterstitial") != nullptr; }, 4);
}

// Taps `button`, then lets the video that follows run to its end; true when one came.
bool WatchVideoAfter(GameHarness& game, const std::string& button) {
  game.Tap(button);
  if (!game.RunUntil([&] { return game.Find("PartnerVideo") != nullptr; }, 2)) return false;
  return game.RunUntil([&] { return game.Find("PartnerVideo") == nullptr; }, 30);
}

int Coins() { return SavedData::GetInt("Coins", 0); }

// The defaults mean that nothing came, so a placement that cannot be reached returns {} and fails
// the run with the placeholder source.
struct Outcome {
  bool shown = false;
  bool rewarded = false;  // meaningful for the rewarded offers only
};

struct Placement {
  const char* name;
  bool rewarded;
  std::function<Outcome(GameHarness&)> meet;
};

Outcome PlayPressed(GameHarness& game) {
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  return {InterstitialComes(game)};
}

Outcome LeavingTheRoom(GameHarness& game) {
  game.LaunchIntoRoom();
  game.Seconds(4);  // whatever play brought has gone
  game.Tap("BackButton");
  return {InterstitialComes(game)};
}

// Uses the room's first egg, moves the clock past its timer and taps until it is no longer an egg.
Outcome EggHatched(GameHarness& game) {
  game.LaunchIntoRoom();
  game.Seconds(4);
  World* world = World::instance;
  AnimalBabyBehaviour* egg = world->babyAnimals.empty() ? nullptr : world->babyAnimals.front().Get();
  if (!egg) return {};
  GameDriver::Clock(world->timersEggHatch[static_cast<size_t>(egg->data.id)] + 1);
  game.Frames(2);
  // The limit of 50 taps ends the loop if the egg never hatches.
  for (int taps = 0; egg->type == AnimalLifeTypes::Egg && taps < 50; ++taps) {
    // The point is worked out again for each tap, 0.6 units above the egg's position. An egg with
    // no point on the screen ends the attempt.
    const auto p = GameDriver::WorldToScreen(egg->transform().position() + eng::Vec3{0, 0.6f, 0});
    if (!p) return {};
    game.TapAt(*p);
    game.Seconds(0.6);
  }
  // An egg that did not hatch counts as not shown, without waiting for an interstitial.
  return {egg->type != AnimalLifeTypes::Egg && InterstitialComes(game)};
}

Outcome MenuPanel(GameHarness& game) {
  game.Launch();  // the first run shows no panel; the next ones do
  game.RunToMenu();
  game.Relaunch();
  game.RunToMenu();
  PanelAdController* panel = World::instance->panelAd.Get();
  return {panel && panel->shown() && Shown(game, "PanelAd")};
}

// The offer must pay exactly 88, compared with the stored coins from before the tap. A hidden
// button returns early, so it is never tapped.
Outcome CoinsOffer88(GameHarness& game) {
  game.LaunchIntoRoom();
  if (!Shown(game, "Offer88Button")) return {};
  const int before = Coins();
  game.Tap("Offer88Button");
  game.Seconds(1);
  const bool watched = WatchVideoAfter(game, "Panel88Coins/Panel/MainButton");
  game.Seconds(1.5);  // the coins fly to the bar
  return {true, watched && Coins() == before + 88};
}

Outcome EggVideo(GameHarness& game, const std::string& offer) {
  game.LaunchIntoRoom();
  game.Tap("ShopButton");
  game.Seconds(1);  // grown in
  // Checked with both settings: the coin price must not depend on the video offer.
  EXPECT_TRUE(Shown(game, "Buy" + offer)) << "the coin price of the " << offer << " egg stays";
  if (!Shown(game, "Video" + offer)) return {};
  // Drags the list until the offer's button is well inside the panel.
  for (int drag = 0; drag < 6; ++drag) {
    const auto at = GameDriver::ScreenPointOf(*game.Find("Video" + offer));
    // Stops once the button's centre is left of x = 1400, or after six drags.
    if (!at || at->x < 1400) break;
    GameDriver::Down(0, {1200, 500});
    // Eight moves of 60 pixels take the finger from 1200 to 720, with a frame after each so that
    // the list follows a drag and not a jump.
    for (int step = 1; step <= 8; ++step) {
      GameDriver::Move(0, {1200.0f - 60.0f * static_cast<float>(step), 500});
      game.Frames(1);
    }
    GameDriver::Up(0);
    game.Seconds(0.5);
  }
  const bool watched = WatchVideoAfter(game, "Video" + offer);
  game.Frames(2);
  // Stays false if no shop record has the offer's name.
  bool owned = false;
  for (const ShopItemData& rec : World::instance->shopItems)
    if (rec.name == offer) owned = rec.owned;
  return {true, watched && owned};
}

// Same pattern as the 88-coin offer, but inside the postcard scene and for 50 coins.
Outcome PostcardCoins(GameHarness& game) {
  game.LaunchIntoRoom();
  test::AddGrownAnimal(AnimalTypes::puppy, 0, 1);
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
  if (!game.RunUntil([] { return PostcardController::instance != nullptr; }, 2)) return {};
  game.Seconds(0.6);
  if (!Shown(game, "AddCoinsButton")) return {};
  const int before = Coins();
  game.Tap("AddCoinsButton");
  game.Seconds(1);
  const bool watched = WatchVideoAfter(game, "PopupWatchAdGetCoins/Panel/MainButton");
  game.Seconds(1.5);
  return {true, watched && Coins() == before + 50};
}

TEST(AdSourceTest, WithoutASourceNoAdvertisementShowsAndNoRewardedOfferIsOffered) {
  const Placement placements[] = {
      {"interstitial 118, play pressed", false, PlayPressed},
      {"interstitial 166, leaving the room", false, LeavingTheRoom},
      {"interstitial 169, an egg hatched", false, EggHatched},
      {"the menu's panel", false, MenuPanel},
      {"the 88-coin video", true, CoinsOffer88},
      {"the cow egg's video", true, [](GameHarness& g) { return EggVideo(g, "Cow"); }},
      {"the elephant egg's video", true, [](GameHarness& g) { return EggVideo(g, "Elephant"); }},
      {"the horse egg's video", true, [](GameHarness& g) { return EggVideo(g, "Horse"); }},
      {"the postcard game's coins offer", true, PostcardCoins},
  };
  // Nine placements with two settings give 18 games. Each has its own harness, so coins, eggs and
  // first-run state do not carry over.
  for (const bool source : {false, true}) {
    for (const Placement& placement : placements) {
      SCOPED_TRACE(std::string(placement.name) + (source ? ", placeholder source" : ", no source"));
      GameHarness game;
      // Must come before meet, which launches the game and so reads the setting.
      if (source) game.UsePlaceholderAds();
      const Outcome outcome = placement.meet(game);
      // Confirms that the setting took effect; otherwise the checks below would compare against
      // the wrong expectation.
      EXPECT_EQ(MyAdsManager::HasAdSource(), source);
      EXPECT_EQ(outcome.shown, source);
      if (placement.rewarded) {
        EXPECT_EQ(outcome.rewarded, source);
      }
      // Also catches an advertisement that came up although the placement reported none.
      if (!source) {
        EXPECT_EQ(game.Find("PartnerInterstitial"), nullptr);
        EXPECT_EQ(game.Find("PartnerVideo"), nullptr);
      }
    }
  }
}

}  // namespace
}  // namespace Pelkin
