// Coin flights and the coin bar, gift boxes and trash, on the real room scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/app/game_driver.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

using test::Played;

// Plays coin flights, gift boxes and trash in the launched room and checks each change both on the
// live objects and in the SavedData store. Enter() caches world and bar as raw pointers into the
// current scene, so a test that relaunches has to fetch World::instance again. Flights, growth and
// popups move on through game.Frames and game.Seconds, so an expectation placed before such a call
// sees the state before landing.
class CoinsGiftsTrashTest : public ::testing::Test {
 protected:
  void SetUp() override { Enter(); }
  // Returns void because the ASSERT_ macros can only leave a void function. A fatal failure here
  // counts as one in SetUp, and GoogleTest then skips the test body, so the tests may use world
  // and bar unchecked.
  void Enter() {
    game.UsePlaceholderAds();  // the 88-coin offer's rewarded video
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    bar = World::coinsBar->GetComponent<CoinsBar>();
    ASSERT_NE(bar, nullptr);
    // The first egg stands at the camera; park it away so taps reach what the tests place there.
    for (auto& b : world->babyAnimals) b->transform().SetPosition({-50, 0, 1});
    game.Frames(1);
  }
  // Reads the stored balance, not the bar's own value, so a test comparing both notices if they
  // drift apart. The default 0 covers a store in which the key was never written.
  int Coins() const { return SavedData::GetInt("Coins", 0); }
  std::string BarText() const { return bar->text->text; }

  GameHarness game;
  World* world = nullptr;
  CoinsBar* bar = nullptr;
};

// Starts three flights in the same frame, so one wait covers them all: 1 + 2 + 5 = 8 coins, with
// one sound for each landing.
TEST_F(CoinsGiftsTrashTest, CoinsAreCreditedOnlyWhenTheirFlightLandsHalfASecondLater) {
  EXPECT_EQ(BarText(), "0");
  SoundController::ClearHistory();
  const eng::Vec3 at = world->gameCamera->transform().position();
  bar->AddCoins(1, at);
  bar->AddCoins(2, at);
  bar->AddCoins(5, at);
  // The two waits bracket the half-second flight: 0.45 s is still in the air, and the further 0.1
  // s makes 0.55 s, just past landing.
  game.Seconds(0.45);
  EXPECT_EQ(Coins(), 0) << "nothing is credited while the coins fly";
  EXPECT_EQ(bar->coins.size(), 3u);
  EXPECT_EQ(Played(Sounds::EarnCoin), 0u);
  game.Seconds(0.1);
  EXPECT_EQ(Coins(), 8) << "each lands with its own amount";
  EXPECT_EQ(bar->value, 8);
  EXPECT_EQ(BarText(), "8");
  EXPECT_EQ(Played(Sounds::EarnCoin), 3u);
  EXPECT_TRUE(bar->coins.empty());
  EXPECT_EQ(game.Find("CoinFly"), nullptr) << "the landed coin images are gone";
}

TEST_F(CoinsGiftsTrashTest, SpendingIsImmediateUnboundedAndTheNotEnoughFlashPulsesTheBar) {
  // 100 - 500 = -400: a removal has no floor at zero. No time runs before the checks, so store and
  // label must both change within the call.
  bar->SetValue(100);
  bar->RemoveCoins(500);
  EXPECT_EQ(Coins(), -400);
  EXPECT_EQ(bar->text->text, "-400");
  bar->CoinsNotEnough();
  // Both tweens must be running as soon as CoinsNotEnough returns, since no frame has passed yet.
  EXPECT_EQ(bar->lerpColor->lerpState, LerpState::Lerp);
  EXPECT_EQ(bar->lerpScale->lerpState, LerpState::Lerp);
  game.Seconds(2);
  EXPECT_EQ(bar->lerpColor->lerpState, LerpState::Neutral) << "the flash ends";
}

TEST_F(CoinsGiftsTrashTest, GiftsArePlacedRecordedAndOpenedByType) {
  // One row per gift type: the depth it is placed at, the coins its record holds and the flag that
  // opening it sets.
  struct Case {
    GiftboxType type;
    float z;
    int coinAmount;
    const char* key;  // store key the opening sets to 1 (empty: none)
  };
  const Case cases[] = {{GiftboxType::Coins, -0.5f, 10, ""},
                        {GiftboxType::MatchingMachine, 1.5f, 0, "MatchingMachine"},
                        {GiftboxType::ClothesRack, 1.5f, 0, "ClothesRackOwned"}};
  // Each pass has to end with an empty gift list, because the next one asserts that its own gift
  // is the only record.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SoundController::ClearHistory();
    const float camX = world->gameCamera->transform().position().x;
    eng::GameObject* box = world->CreateGift(c.type);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(world->listGifts.list.size(), 1u);
    const GiftData rec = world->listGifts.list[0];
    // The box may appear up to 0.4 to either side of the camera; the extra 1e-4 only absorbs float
    // rounding.
    EXPECT_NEAR(rec.x, camX, 0.4f + 1e-4f);
    EXPECT_FLOAT_EQ(rec.z, c.z);
    EXPECT_EQ(rec.coinAmount, c.coinAmount);
    EXPECT_EQ(rec.giftIndex, 255) << "level 0 minus one, as a byte";
    // Looks for one field instead of comparing the whole text, because x varies within the allowed
    // spread.
    EXPECT_NE(SavedData::GetJSON("GiftList", "")->find("\"coinAmount\":" + std::to_string(c.coinAmount)), std::string::npos);
    EXPECT_EQ(Played(Sounds::GiftAppear), 1u);
    // The box starts small, so it gets a second to reach full scale before it is tapped.
    game.Seconds(1);
    EXPECT_NEAR(box->transform().localScale().x, 1, 0.02) << "grown in";

    // From here on the box is looked up by path: opening it removes the object, so the pointer
    // must not be used again.
    game.Tap("GameParent/Giftbox");
    game.Frames(2);
    EXPECT_TRUE(world->listGifts.list.empty());
    EXPECT_EQ(*SavedData::GetJSON("GiftList", ""), "{\"list\":[]}");
    EXPECT_EQ(Played(Sounds::BoxOpen), 1u);
    EXPECT_EQ(game.Find("GameParent/Giftbox"), nullptr);
    // An empty key begins with the terminating zero, which makes this false for the coin gift.
    if (*c.key) {
      EXPECT_EQ(SavedData::GetInt(c.key, 0), 1);
    }
    if (c.type == GiftboxType::Coins) {
      EXPECT_NE(game.Find("PopupBonusCoins"), nullptr) << "the coins come through the bonus popup";
      // The popup is put away by hand, flag and object both, and a frame is run, so the next gift
      // is made and tapped in a room without a popup.
      world->popupActive = false;
      if (eng::GameObject* p = game.Find("PopupBonusCoins")) eng::GameObject::Destroy(p);
      game.Frames(1);
    }
  }
  // A refused gift returns null and must leave no record behind either.
  EXPECT_EQ(world->CreateGift(GiftboxType::ItemLevel), nullptr) << "no shelf item of that level: no gift";
  EXPECT_TRUE(world->listGifts.list.empty());
}

// Compares pixels of four renders, because draw order can't be read from the positions alone. The
// smaller z is the nearer one: the cow at 0.5 stands in front of the box at 1.5.
TEST_F(CoinsGiftsTrashTest, AnAnimalStandingInFrontOfAGiftBoxIsDrawnOverIt) {
  const float cx = world->gameCamera->transform().position().x;
  eng::GameObject* box = world->CreateGift(GiftboxType::MatchingMachine, true, {cx, 0, 0});  // depth 1.5
  ASSERT_NE(box, nullptr);
  // The height is derived from the depth, so moving the box to another z means recomputing y with
  // GetYFromZ.
  box->transform().SetPosition({cx, world->GetYFromZ(1.5f), 1.5f});
  AnimalBehaviour* cow = test::AddGrownAnimal(AnimalTypes::cow, cx, 0.5f);
  ASSERT_NE(cow, nullptr);
  // The four shots and the pixel window assume the cow stays where it was put, so its wait is far
  // longer than the second run below.
  cow->waitTime = 100;
  game.Seconds(1);  // the box has grown in

  // The same frame four times: with neither, only the box, only the cow, and both.
  auto render = [&](bool showBox, bool showCow) {
    // No frames are run between the shots, so any difference between two images comes from what
    // was shown or hidden, not from movement.
    box->SetActive(showBox);
    cow->gameObject().SetActive(showCow);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(eng::Backend::ReadPixels(px, w, h));
    // The width goes along with the pixels because it is needed to turn x and y into an index.
    return std::make_pair(px, w);
  };
  const auto [none, w] = render(false, false);
  const auto boxOnly = render(true, false).first, cowOnly = render(false, true).first, both = render(true, true).first;
  ASSERT_EQ(none.size(), both.size());
  // Compares the first three bytes of a pixel and ignores the fourth. Each may differ by up to 8:
  // 100 and 108 count as the same, 100 and 109 do not. The bytes are promoted to int, so the
  // subtraction may go below zero before abs.
  auto same = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(a[i + k] - b[i + k]) > 8) return false;
    return true;
  };
  // Where both are drawn, the cow in front must show.
  const eng::Vec2 c = world->gameCamera->WorldToScreen(cow->transform().position());
  int overlap = 0, cowShows = 0;
  // Searches a window 240 pixels wide and 250 high that ends at the cow's screen point; y grows
  // downwards, so this is the area above it.
  for (int y = static_cast<int>(c.y) - 250; y < static_cast<int>(c.y); ++y)
    for (int x = static_cast<int>(c.x) - 120; x < static_cast<int>(c.x) + 120; ++x) {
      // Four bytes per pixel, row by row: with a width of 1920, the pixel at x 10, y 2 starts at
      // (2 * 1920 + 10) * 4 = 15400.
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      // A pixel counts only if the box changes the background, the cow changes it too, and the two
      // can be told apart. Elsewhere the combined image can't show which is on top.
      if (same(none, boxOnly, i) || same(none, cowOnly, i) || same(boxOnly, cowOnly, i)) continue;
      ++overlap;
      if (same(both, cowOnly, i)) ++cowShows;
    }
  // Demands a real overlap first; a handful of pixels would say little about the order.
  ASSERT_GT(overlap, 500) << "the cow stands in front of the box";
  // Integer arithmetic: for an overlap of 1000, more than 950 pixels must show the cow.
  EXPECT_GT(cowShows, overlap * 95 / 100);
}

TEST_F(CoinsGiftsTrashTest, TheCoinBarTakesAFingerAndDoesNothingWithIt) {
  // The point is optional, so it is checked before the dereferences below.
  const std::optional<eng::Vec2> at = GameDriver::ScreenPointOf(*World::coinsBar.Get());
  ASSERT_TRUE(at.has_value());
  // A gift box right behind the bar, as a tall or narrow screen can show it.
  eng::GameObject* box = world->CreateGift(GiftboxType::MatchingMachine);
  ASSERT_NE(box, nullptr);
  game.Seconds(1);
  // Turns the bar's screen point back into room coordinates, so that the same finger position lies
  // over both the bar and the box.
  const eng::Vec3 behind = world->gameCamera->ScreenToWorld(*at, 0);
  box->transform().SetPosition({behind.x, behind.y - 0.7f, 1.5f});
  game.Frames(1);
  const float camX = world->gameCamera->transform().position().x;

  // Press, drag of 300 pixels and release cover both ways a touch could leak through: as a tap
  // that opens the box and as a drag that scrolls the room.
  GameDriver::Down(0, *at);
  game.Frames(1);
  GameDriver::Move(0, {at->x + 300, at->y});
  game.Frames(3);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_NE(game.Find("GameParent/Giftbox"), nullptr) << "the box behind the bar stays shut";
  EXPECT_EQ(world->listGifts.list.size(), 1u);
  EXPECT_FLOAT_EQ(world->gameCamera->transform().position().x, camX) << "a press on the bar does not scroll the room";
}

TEST_F(CoinsGiftsTrashTest, TheAbsenceGiftNeedsAnHourAway) {
  // One minute either side of the limit: 59 * 60 = 3540 s is short of the hour's 3600 s, 61 * 60 =
  // 3660 s is past it.
  for (int minutes : {59, 61}) {
    SCOPED_TRACE(minutes);
    // Starts each pass from an empty list, so that what is found afterwards was made by the call
    // below.
    world->listGifts.list.clear();
    // No frames run until the checks, so this one reading still equals the current time when the
    // stored value is compared with it.
    const int64_t now = World::GetTime();
    SavedData::SetInt64("appExitTime", now - minutes * 60);
    world->TryCreateCoinRewardGift();
    if (minutes < 60) {
      EXPECT_TRUE(world->listGifts.list.empty());
      // Too short an absence leaves the stored exit time alone.
      EXPECT_EQ(SavedData::GetInt64("appExitTime", 0), now - minutes * 60);
    } else {
      ASSERT_EQ(world->listGifts.list.size(), 1u);
      EXPECT_EQ(world->listGifts.list[0].type, static_cast<int>(GiftboxType::Coins));
      // Granting the gift moves the exit time up to now, so the same absence can't pay a second
      // time.
      EXPECT_EQ(SavedData::GetInt64("appExitTime", 0), now);
    }
  }
}

TEST_F(CoinsGiftsTrashTest, TappedTrashPlaysItsSoundLeavesTheSavedListAtOnceAndPaysOnArrival) {
  // The sound depends on the type: 0 and 3 sound wet, 1 and 6 like paper.
  const struct {
    int type;
    Sounds sound;
  } cases[] = {{0, Sounds::PickUpWetTrash}, {1, Sounds::PickUpPaperTrash}, {6, Sounds::PickUpPaperTrash},
               {3, Sounds::PickUpWetTrash}};
  int expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SoundController::ClearHistory();
    const float camX = world->gameCamera->transform().position().x;
    eng::GameObject* trash = world->SpawnTrash(c.type, camX, 1);
    ASSERT_NE(trash, nullptr);
    EXPECT_NE(SavedData::GetJSON("TrashList", "")->find("\"type\":" + std::to_string(c.type)), std::string::npos);
    game.Frames(1);
    game.Tap("GameParent/Trash" + std::to_string(c.type));
    EXPECT_EQ(Played(c.sound), 1u);
    // The record goes at the tap, before the coin lands.
    EXPECT_EQ(*SavedData::GetJSON("TrashList", ""), "{\"list\":[]}") << "gone from the store at once";
    EXPECT_EQ(Coins(), expected) << "not yet credited";
    // Slightly longer than the half-second flight, so the coin has landed.
    game.Seconds(0.6);
    // Each piece is worth one coin, so the expected balance climbs by one per pass, to 4 after the
    // last.
    EXPECT_EQ(Coins(), ++expected);
    EXPECT_EQ(game.Find("GameParent/Trash" + std::to_string(c.type)), nullptr);
  }
}

TEST_F(CoinsGiftsTrashTest, TheBalanceStopsAtTheIntLimitsInsteadOfWrappingRound) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Bar and store are both set, so they start from the same balance, one below the limit.
  bar->SetValue(kMax - 1);
  SavedData::SetInt("Coins", kMax - 1);
  const float camX = world->gameCamera->transform().position().x;
  // The first coin reaches the limit exactly; the second would pass it and has to leave the
  // balance unchanged.
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(world->SpawnTrash(1, camX, 1), nullptr);
    game.Frames(1);
    game.Tap("GameParent/Trash1");
    game.Seconds(0.6);
  }
  EXPECT_EQ(bar->value, kMax);
  EXPECT_EQ(Coins(), kMax) << "a coin landing on the limit keeps the balance there";
  EXPECT_EQ(BarText(), std::to_string(kMax));
  bar->AddCoins(kMax, world->gameCamera->transform().position());
  game.Seconds(0.6);
  EXPECT_EQ(Coins(), kMax);

  // kMin + 5 - 10 would be five below the smallest int, so the result is held at kMin.
  bar->SetValue(kMin + 5);
  bar->RemoveCoins(10);
  EXPECT_EQ(Coins(), kMin);
  bar->SetValue(0);
  // Removing kMin means adding 2147483648, one more than an int can hold, so the result stops at
  // kMax.
  bar->RemoveCoins(kMin);
  EXPECT_EQ(Coins(), kMax);
}

TEST_F(CoinsGiftsTrashTest, MalformedStoredRecordsAreSkippedWithALogLineAndTheRestComesBack) {
  // Record 0 is good; 1 has text for x, 2 a type without a template, and 3 is a bare number. The
  // log counts records from 0, by their place in the stored list.
  SavedData::SetJSON("TrashList",
                     R"({"list":[{"x":1,"z":1,"type":0,"coinAmount":1},{"x":"left","z":1,"type":1,"coinAmount":1},)"
                     R"({"x":2,"z":1,"type":99,"coinAmount":1},7]})");
  // giftIndex must fit in a byte: 255 is the largest accepted, so the second record, with 300, is
  // dropped.
  SavedData::SetJSON("GiftList", R"({"list":[{"x":3,"z":1.5,"type":2,"coinAmount":0,"giftIndex":255},)"
                                 R"({"x":4,"z":1.5,"type":2,"coinAmount":0,"giftIndex":300}]})");
  // An exit time of now keeps the absence gift away, which would otherwise add to the gift count
  // below.
  SavedData::SetInt64("appExitTime", World::GetTime());
  // Cleared before the relaunch, so that the lines found later come from this load.
  eng::Log::ClearHistory();
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  // The relaunch made a new World; the pointer cached by Enter() belongs to the old one.
  world = World::instance;
  ASSERT_EQ(world->listTrash.list.size(), 1u);
  EXPECT_FLOAT_EQ(world->listTrash.list[0].x, 1);
  EXPECT_NE(game.Find("GameParent/Trash0"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\": record 1 is malformed and skipped"));
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\": record 2 skipped: its type has no trash template"));
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\": record 3 is malformed and skipped"));
  ASSERT_EQ(world->listGifts.list.size(), 1u);
  EXPECT_NE(game.Find("GameParent/Giftbox"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("\"GiftList\": record 1 skipped: a byte field is out of range"));

  // When the value is no list at all, it is ignored as a whole with a single log line, and the
  // room still opens.
  SavedData::SetJSON("TrashList", "not json");
  eng::Log::ClearHistory();
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  EXPECT_TRUE(World::instance->listTrash.list.empty());
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\" is not a stored list; it is ignored"));
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

// Walks through the offer's outcomes in turn: panel closed, video given up, video watched, reward
// doubled. Every balance is measured against the one at the start.
TEST_F(CoinsGiftsTrashTest, TheEightyEightCoinOfferPaysAfterAWatchedVideoAndOffersToDoubleIt) {
  const int before = Coins();
  game.Tap("Offer88Button");
  game.Frames(2);
  ASSERT_NE(game.Find("Panel88Coins"), nullptr);
  // Closed without watching: nothing paid.
  game.Tap("Panel88Coins/Panel/CloseButton");
  game.Frames(2);
  EXPECT_EQ(game.Find("Panel88Coins"), nullptr);

  game.Tap("Offer88Button");
  game.Frames(2);
  game.Tap("Panel88Coins/Panel/MainButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("PartnerVideo") != nullptr; }, 2));
  // A video given up early pays nothing and shows no double offer.
  game.Tap("PartnerVideo/Close");
  game.Seconds(1);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(world->m_DoubleAdReward->activeSelf());

  game.Tap("Offer88Button");
  game.Frames(2);
  game.Tap("Panel88Coins/Panel/MainButton");
  // Waits for both the end of the video and the double offer; the limit of 60 s leaves room for
  // the video to play through.
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("PartnerVideo") == nullptr && world->m_DoubleAdReward->activeSelf(); }, 60));
  game.Seconds(1);  // the coins fly to the bar
  EXPECT_EQ(Coins(), before + 88);
  game.Tap("DoubleAdReward/Panel/MainButton");
  // The double offer closes at the press, before the second video has appeared.
  EXPECT_FALSE(world->m_DoubleAdReward->activeSelf());
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("PartnerVideo") != nullptr; }, 2));
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("PartnerVideo") == nullptr; }, 60));
  game.Seconds(1);
  // 88 for the first video and another 88 for the second make 176.
  EXPECT_EQ(Coins(), before + 176);
}

}  // namespace
}  // namespace Pelkin
