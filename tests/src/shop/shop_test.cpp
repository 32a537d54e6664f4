// The shop on the real room: the ways to get an offer (coins, video, free claim, too few coins,
// owned), one purchase per frame, what a purchase stores, the badge by the shop button, and the
// authored catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/app/game_driver.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/partner/game_event.h"
#include "src/partner/messager.h"
#include "src/shop/new_item_notification.h"
#include "src/shop/shop_controller.h"
#include "src/shop/shop_item_data.h"
#include "src/shop/shop_offer.h"
#include "src/shop/spent_coin.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Drives the running room the way a player would, by taps, coins and passing seconds, then
// compares what the screen, the live records and the store say about it. The fixture launches a
// game per test and keeps pointers to the world and the shop controller; SetCoins feeds both the
// coin bar and the store, which the checks read back separately. A purchase goes from a button or
// handler through the controller to a new egg, a charge, a stored record and a closed shop. The
// badge tests depend on game time and on the order of coins, adults and rests. Two catalogue tests
// run without a room.
class ShopTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests may use world and shop
  // without checking them again. The count of 18 has to agree with the authored catalogue, which a
  // test further down checks for the same number.
  void SetUp() override {
    game.UsePlaceholderAds();  // the eggs' rewarded videos
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    shop = ShopController::instance;
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(world->shopItems.size(), 18u);
  }
  CoinsBar& Bar() { return *World::coinsBar->GetComponent<CoinsBar>(); }
  // Sets the bar and the stored value together, since the tests compare both. Changing one alone
  // would leave a case starting from two different balances.
  void SetCoins(int c) {
    Bar().SetValue(c);
    SavedData::SetInt("Coins", c);
  }
  // Gives a reference to the live record, so a test that holds it sees `owned` change while the
  // game runs. Find's result is dereferenced unchecked, and after a relaunch the record has to be
  // looked up again.
  const ShopItemData& Rec(ShopItem item) { return *ShopController::Find(item); }
  bool ShopOpen() { return world->selectedShop->activeSelf(); }

  GameHarness game;
  World* world = nullptr;
  ShopController* shop = nullptr;
};

TEST_F(ShopTest, EachWayOfGettingAnOfferTakesWhatItShouldAndStoresThePurchase) {
  enum class Way { Coins, Video, Claim };
  struct Case {
    const char* what;
    ShopItem item;
    Way way;
    int coins;
    bool ownedBefore;
    bool gets;
    int coinsAfter;
  };
  // The order matters: the last two cases ask again for the deer and the puppy that earlier cases
  // obtained. The bunny costs 35, so 34 coins are one short and stay untouched, while the puppy's
  // 30 leave exactly 0.
  const Case cases[] = {
      {"exactly the price", ShopItem::Puppy, Way::Coins, 30, false, true, 0},
      {"one coin short", ShopItem::Bunny, Way::Coins, 34, false, false, 34},
      {"a video with no coins", ShopItem::Cow, Way::Video, 0, false, true, 0},
      {"a free claim", ShopItem::Deer, Way::Claim, 5, false, true, 5},
      {"claimed twice", ShopItem::Deer, Way::Claim, 5, true, false, 5},
      {"bought twice", ShopItem::Puppy, Way::Coins, 100, true, false, 100},
  };
  int checkPet = 0;
  // The listener writes to a local by reference and counts across the whole table, so the counter
  // is reset before each attempt.
  const int token = Messager::AddListener(GameEvent::CheckPetButton, [&checkPet] { ++checkPet; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShopItemData& rec = Rec(c.item);
    const std::string kind(AnimalTypeName(rec.spawnData.animalType));
    // Stops the test if an earlier case did not leave the ownership this one builds on, since
    // later mismatches would then mislead.
    ASSERT_EQ(rec.owned, c.ownedBefore);
    SetCoins(c.coins);
    world->Shop();
    game.Frames(1);
    // Counted after the shop has opened and before the attempt, so that the difference is the
    // attempt's own egg.
    const size_t eggs = world->babyAnimals.size();
    eng::Log::ClearHistory();
    checkPet = 0;
    switch (c.way) {
      case Way::Coins: shop->Buy(c.item, false); break;
      case Way::Video:
        shop->VideoCow();
        // The reward arrives some time after the request, so the game runs until the record turns
        // owned instead of for a fixed number of frames.
        ASSERT_TRUE(game.RunUntil([&] { return rec.owned; }, 40)) << "the watched video buys the egg";
        break;
      case Way::Claim: shop->Claim(c.item); break;
    }
    game.Frames(2);
    // Looked for two frames after the attempt, while the coin is still in the air. Both the object
    // and its component must exist, so a missing object simply counts as no flight.
    const bool flying = game.Find("CoinFly") && game.Find("CoinFly")->GetComponent<SpentCoin>();
    EXPECT_EQ(flying, c.gets && c.way == Way::Coins) << "the price flies off the coin bar";
    game.Seconds(1);  // the flight ends and credits nothing back
    EXPECT_EQ(game.Find("CoinFly"), nullptr);
    // Compared after the flight has ended, because a coin that credited its value on landing would
    // show up here and not earlier.
    EXPECT_EQ(Bar().value, c.coinsAfter);
    EXPECT_EQ(SavedData::GetInt("Coins", -1), c.coinsAfter);
    EXPECT_EQ(world->babyAnimals.size(), eggs + (c.gets ? 1 : 0));
    // Among the refusals, just the bunny one coin short brings up the message. Asking for
    // something already owned fails silently.
    EXPECT_EQ(eng::Log::Count("Dialog: Not enough coins"), c.gets || c.ownedBefore ? 0u : 1u);
    // Of the offers obtained here, the cow alone raises this event; the puppy and the deer must
    // leave the counter at 0.
    EXPECT_EQ(checkPet, c.gets && c.item == ShopItem::Cow ? 1 : 0);
    if (c.gets) {
      EXPECT_TRUE(rec.owned);
      EXPECT_EQ(SavedData::GetInt("Shop" + rec.name, 0), 1);
      // The kind's own key holds the life stage, and 0 is the egg. The default of -1 tells a
      // missing key from a stored egg.
      EXPECT_EQ(SavedData::GetInt(kind, -1), 0) << "an egg";
      EXPECT_FALSE(ShopOpen()) << "a purchase closes the shop";
      // On disk at once, as one whole.
      EXPECT_NE(game.ReadDataFile("saved_data.json").find("\"Shop" + rec.name + "\""), std::string::npos);
    } else {
      EXPECT_EQ(rec.owned, c.ownedBefore);
      // A refusal leaves the shop open, so it is closed here for the next case to open it afresh.
      world->ShopClose();
    }
  }
  // Removed before the relaunch and before the counter it refers to goes out of scope.
  Messager::RemoveListener(token);

  // Ownership survives a relaunch, and an owned offer shows no buttons.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  world = World::instance;
  for (ShopItem item : {ShopItem::Puppy, ShopItem::Cow, ShopItem::Deer}) {
    const ShopItemData& rec = *ShopController::Find(item);
    EXPECT_TRUE(rec.owned) << rec.name;
    // An offer that is not sold for coins, such as the deer, may have no price button, so the
    // pointer is tested first.
    if (rec.priceButton) {
      EXPECT_FALSE(rec.priceButton->activeSelf()) << rec.name;
    }
  }
  EXPECT_FALSE(ShopController::Find(ShopItem::Bunny)->owned);
}

TEST_F(ShopTest, TwoTapsInOneFrameBuyOnceAndAKindInTheRoomIsNotSoldAgain) {
  SetCoins(500);
  game.Tap("ShopButton");
  ASSERT_TRUE(ShopOpen());
  // The buttons' screen rectangles are read next, and they settle only once the shop has finished
  // growing.
  game.Seconds(1);  // grown in
  // Two fingers on two buy buttons in the same frame.
  GameDriver::Down(0, game.Find("BuyPuppy")->GetComponent<eng::Image>()->ScreenRect().Center());
  // Both presses are queued before a frame runs, under different finger numbers, so the game meets
  // them in the same frame.
  GameDriver::Down(1, game.Find("BuyBunny")->GetComponent<eng::Image>()->ScreenRect().Center());
  game.Frames(1);
  GameDriver::Up(0);
  GameDriver::Up(1);
  game.Frames(2);
  // Either egg may win; the sum only demands that exactly one did. The balance then follows the
  // winner: 500 - 30 = 470 for the puppy, 500 - 35 = 465 for the bunny.
  const int bought = (Rec(ShopItem::Puppy).owned ? 1 : 0) + (Rec(ShopItem::Bunny).owned ? 1 : 0);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(Bar().value, Rec(ShopItem::Puppy).owned ? 470 : 465);

  // A bear that came another way is not sold as a second bear egg.
  ASSERT_NE(test::AddGrownAnimal(AnimalTypes::bear, 4, 1), nullptr);
  world->Shop();
  game.Frames(1);
  EXPECT_FALSE(Rec(ShopItem::Bear).priceButton->activeSelf());
  const int coins = Bar().value;
  // The button is hidden, so the handler is called directly to show that the controller refuses on
  // its own account.
  shop->BuyBear();
  game.Frames(1);
  EXPECT_FALSE(Rec(ShopItem::Bear).owned);
  EXPECT_EQ(Bar().value, coins);
  // The bear's key must still say adult. A second sale would have overwritten it with 0, turning
  // the grown bear into an egg.
  EXPECT_EQ(SavedData::GetInt("bear", -1), static_cast<int>(AnimalLifeTypes::Adult));
}

// Coins landing in the room make the shop look again, without anyone calling it: the egg they
// make affordable goes on the badge the moment they are credited, not while they fly.
TEST_F(ShopTest, CoinsLandingInTheRoomPutTheEggTheyMakeAffordableOnTheBadge) {
  NewItemNotification* badge = shop->notification.Get();
  ASSERT_NE(badge, nullptr);
  // With the puppy acknowledged and the bunny at 35, a balance of 30 leaves nothing for the badge
  // to show.
  SavedData::SetInt("notif_puppy", 1);  // the one egg 30 coins buy was seen already
  SetCoins(30);
  // The badge needs an adult in the room, so without the zebra the landing coins would prove
  // nothing.
  ASSERT_NE(test::AddGrownAnimal(AnimalTypes::zebra, 3, 1), nullptr);
  game.Seconds(61);  // the rest after the room's start is over
  ASSERT_EQ(badge->state, NotificationState::CanBeEnabled);
  Bar().AddCoins(20, {0, 0, 0});
  // The checks bracket the landing: at 0.4 seconds the coins are in flight, at 0.6 they are
  // credited. Only then does 30 + 20 = 50 cover the bunny's 35.
  game.Seconds(0.4);
  EXPECT_EQ(badge->state, NotificationState::CanBeEnabled) << "the coins are still flying";
  game.Seconds(0.2);
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 50);
  EXPECT_EQ(badge->state, NotificationState::Enabled);
  EXPECT_EQ(badge->sprite, Rec(ShopItem::Bunny).egg);
}

TEST_F(ShopTest, TheBadgeShowsAnAffordableEggTenSecondsRestsAMinuteAndForgetsNothingAcknowledged) {
  NewItemNotification* badge = shop->notification.Get();
  ASSERT_NE(badge, nullptr);
  // The room's start found nothing affordable and hid the badge: it rests its minute first.
  EXPECT_EQ(badge->state, NotificationState::Disabled);
  SetCoins(40);
  game.Seconds(61);
  world->CheckForItemsToBuy();
  // Forty coins would pay for the puppy and the rest is over, so the missing adult is what holds
  // the badge back.
  EXPECT_EQ(badge->state, NotificationState::CanBeEnabled) << "never shown without an adult in the room";
  ASSERT_NE(test::AddGrownAnimal(AnimalTypes::zebra, 3, 1), nullptr);
  // No check is requested between adding the zebra and this line: the arrival of an adult makes
  // the shop look again by itself.
  ASSERT_EQ(badge->state, NotificationState::Enabled);
  EXPECT_EQ(badge->sprite, Rec(ShopItem::Puppy).egg);
  game.Seconds(9.5);
  EXPECT_EQ(badge->state, NotificationState::Enabled);
  EXPECT_NEAR(badge->transform().localScale().x, 1, 0.02f) << "grown in";
  // Brings the time shown to 10.1 seconds, just past the ten it stays up.
  game.Seconds(0.6);
  EXPECT_EQ(badge->state, NotificationState::Disabled);
  game.Seconds(1);
  EXPECT_LT(badge->transform().localScale().x, 0.05f) << "shrunk away";
  // Counted from when the badge appeared, this reaches 69.1 seconds. It hid at about 10, so its
  // minute ends near 70: still resting here, back one second later at 70.1.
  game.Seconds(58);
  EXPECT_EQ(badge->state, NotificationState::Disabled);
  game.Seconds(1);
  EXPECT_EQ(badge->state, NotificationState::Enabled) << "after its rest the shop shows it again";

  // Opening the shop acknowledges the egg for good, even without buying.
  game.Tap("ShopButton");
  // The stored flag is what keeps the puppy off the badge from now on, although it was not bought
  // and is still affordable.
  EXPECT_EQ(SavedData::GetInt("notif_puppy", 0), 1);
  world->ShopClose();
  EXPECT_EQ(badge->state, NotificationState::Disabled) << "a hidden badge rests first";
  game.Seconds(61);
  EXPECT_NE(badge->sprite, Rec(ShopItem::Puppy).egg);
  SetCoins(60);
  world->CheckForItemsToBuy();
  EXPECT_EQ(badge->sprite, Rec(ShopItem::Bunny).egg) << "the next affordable egg";

  // A popup hides it; it comes back only after the minute of rest.
  world->CreatePopup(Popups::BonusCoins);
  game.Frames(1);
  EXPECT_EQ(badge->state, NotificationState::Disabled);
  // Half of the minute's rest, so the check requested next must not bring the badge back even
  // though coins and an adult are there.
  game.Seconds(30);
  world->CheckForItemsToBuy();
  EXPECT_NE(badge->state, NotificationState::Enabled);
}

// The badge hangs under the shop button, covering none of the buttons beside it; while it shows, a
// tap on it opens the shop, and once it has shrunk away the spot is the room's again.
TEST_F(ShopTest, TheBadgeHangsClearOfTheButtonsBesideItAndATapOnItOpensTheShop) {
  NewItemNotification* badge = shop->notification.Get();
  ASSERT_NE(badge, nullptr);
  // Shown directly, which makes the layout test independent of coins, adults and rests.
  badge->Show(NotificationType::NewShopItem, Rec(ShopItem::Puppy).egg);
  game.Seconds(1);
  const eng::Rect shown = eng::RectTransform::ScreenRectOf(*game.Find("ShopBadge/Pulse"));
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
  // spanning 0 to 10 and one starting at 10 pass.
  auto overlaps = [](const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const char* neighbour : {"DecorateButton", "GamesButton", "Offer88Button"}) {
    eng::GameObject* o = game.Find(neighbour);
    ASSERT_NE(o, nullptr) << neighbour;
    EXPECT_FALSE(overlaps(shown, eng::RectTransform::ScreenRectOf(*o))) << neighbour;
  }
  // Kept from the full-sized badge, because the same point is tapped again after it has shrunk.
  const eng::Vec2 spot = shown.Center();
  game.TapAt(spot);
  EXPECT_TRUE(ShopOpen());
  world->ShopClose();
  game.Seconds(1.5);
  EXPECT_EQ(badge->state, NotificationState::Disabled);
  game.TapAt(spot);
  EXPECT_FALSE(ShopOpen()) << "a shrunk badge takes no taps";
}

TEST_F(ShopTest, TheBadgeFitsItsPictureIntoAHundredUnitSquare) {
  NewItemNotification* badge = shop->notification.Get();
  struct Case {
    const char* art;
    eng::Vec2 size;
  };
  // The egg is 220 x 280, the coins bar 420 x 120 (their SVG sizes).
  const Case cases[] = {{"art/eggs/cow.svg", {78, 100}}, {"art/ui/coins_bar.svg", {100, 28}}};
  for (const Case& c : cases) {
    badge->Show(NotificationType::NewShopItem, c.art);
    const eng::Vec2 got = eng::RectTransform::Of(badge->placeholder->gameObject())->sizeDelta;
    EXPECT_EQ(got, c.size) << c.art;
  }
}

TEST(ShopCatalogueTest, TheAuthoredCatalogueHasEveryOfferInOrderWithTheWaysOfThePart) {
  eng::Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  const auto offers = ShopCatalogue::Parse("shop/catalogue.json").offers;
  // The asset root is shared by the process, so it is put back before the first assertion that
  // could leave the test early.
  eng::Assets::SetRoot("assets");
  ASSERT_EQ(offers.size(), 18u);
  for (size_t i = 0; i < offers.size(); ++i) {
    // An offer's position in the file must equal its enum value, because the lookup below indexes
    // the list by it.
    EXPECT_EQ(offers[i].name, ShopItemName(static_cast<ShopItem>(i)));
    EXPECT_GE(offers[i].price, 0);
  }
  auto at = [&offers](ShopItem i) { return offers[static_cast<size_t>(i)].ways; };
  // These four, the eight sold for coins and the six free ones below make up the 18 offers, so a
  // new offer needs a place in one of the groups.
  for (ShopItem i : {ShopItem::Cat, ShopItem::Cheetah, ShopItem::Platypus, ShopItem::Hamster})
    EXPECT_FALSE(at(i).coins || at(i).video || at(i).free) << ShopItemName(i);
  for (ShopItem i : {ShopItem::Cheetah, ShopItem::Platypus, ShopItem::Hamster}) EXPECT_TRUE(at(i).machine) << ShopItemName(i);
  EXPECT_FALSE(at(ShopItem::Cat).machine) << "the first egg";
  for (ShopItem i : {ShopItem::Puppy, ShopItem::Cow, ShopItem::Elephant, ShopItem::Horse, ShopItem::Bunny, ShopItem::Panda,
                     ShopItem::Bear, ShopItem::Boar})
    EXPECT_TRUE(at(i).coins && !at(i).free) << ShopItemName(i);
  EXPECT_EQ(at(ShopItem::Cow).video, 55);
  EXPECT_EQ(at(ShopItem::Elephant).video, 56);
  EXPECT_EQ(at(ShopItem::Horse).video, 57);
  for (ShopItem i : {ShopItem::Deer, ShopItem::Zebra, ShopItem::Sheep, ShopItem::Unicorn, ShopItem::Dragon,
                     ShopItem::Unicat})
    EXPECT_TRUE(at(i).free && !at(i).coins) << ShopItemName(i);
  int videos = 0;
  // A video value of 0 means that the offer has no video.
  for (const ShopOffer& o : offers) videos += o.ways.video != 0 ? 1 : 0;
  EXPECT_EQ(videos, 3) << "only the cow, elephant and horse";
  EXPECT_EQ(offers[static_cast<size_t>(ShopItem::Horse)].tapReport, "点击金蛋");
  EXPECT_EQ(offers[static_cast<size_t>(ShopItem::Elephant)].tapReport, "点击蓝蛋");
  EXPECT_EQ(offers[static_cast<size_t>(ShopItem::Cow)].tapReport, "点击紫蛋");
}

TEST(ShopCatalogueTest, ObtainWordsNameTheWaysAndAnyOtherWordIsRejected) {
  struct Case {
    std::vector<std::string> words;
    bool ok;
    ObtainWays ways;
  };
  // An empty list is valid and gives no ways. Words are case-sensitive, a video needs a whole
  // positive number that fits its type, and one bad word rejects the list even beside a good one,
  // as with "coins" and "video:".
  const Case cases[] = {
      {{}, true, {}},
      {{"coins"}, true, {.coins = true}},
      {{"coins", "video:55"}, true, {.coins = true, .video = 55}},
      {{"free"}, true, {.free = true}},
      {{"machine"}, true, {.machine = true}},
      {{"gift"}, false, {}},
      {{"Coins"}, false, {}},
      {{"coins", "video:"}, false, {}},
      {{"video:0"}, false, {}},
      {{"video:-3"}, false, {}},
      {{"video:5x"}, false, {}},
      {{"video:99999999999"}, false, {}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& w : c.words) joined += w + " ";
    SCOPED_TRACE(joined);
    std::string why;
    const auto got = ObtainWays::Parse(c.words, why);
    // Fatal on a mismatch, because the result is dereferenced below and a rejected list holds no
    // value.
    ASSERT_EQ(got.has_value(), c.ok) << why;
    if (!c.ok) {
      // The reason must quote the offending word, which is recognised by its quotation mark.
      EXPECT_NE(why.find('\''), std::string::npos) << "names the word: " << why;
      continue;
    }
    EXPECT_EQ(got->coins, c.ways.coins);
    EXPECT_EQ(got->video, c.ways.video);
    EXPECT_EQ(got->free, c.ways.free);
    EXPECT_EQ(got->machine, c.ways.machine);
  }
}

// Each slot offers exactly the ways its offer's data gives, and the controller takes an offer in
// no other way, whichever handler is called.
TEST_F(ShopTest, TheSlotsAndTheControllerOfferOnlyTheWaysTheCatalogueGives) {
  for (const ShopOffer& o : ShopCatalogue::Get().offers) {
    SCOPED_TRACE(o.name);
    // The unicat's claim button is spelled with a capital C, unlike the offer's name, so it cannot
    // be built from the name.
    const std::string claim = o.name == "Unicat" ? "ClaimUniCat" : "Claim" + o.name;
    // Comparing presence with the data works both ways: a missing button fails, and so does one
    // the catalogue does not call for.
    EXPECT_EQ(game.Find("Buy" + o.name) != nullptr, o.ways.coins);
    EXPECT_EQ(game.Find("Video" + o.name) != nullptr, o.ways.video != 0);
    EXPECT_EQ(game.Find(claim) != nullptr, o.ways.free);
    EXPECT_EQ(game.Find("Scheme" + o.name) != nullptr, o.ways.machine);
  }
  struct Case {
    const char* what;
    ShopItem item;
    std::function<void(ShopController&)> ask;
  };
  // Each request goes straight to a controller handler for which the slot has no button, so the
  // refusal must come from the controller's own look at the offer's ways.
  const Case cases[] = {
      {"coins for a kind the machine makes", ShopItem::Cheetah, [](ShopController& s) { s.Buy(ShopItem::Cheetah, false); }},
      {"coins for a free offer", ShopItem::Deer, [](ShopController& s) { s.Buy(ShopItem::Deer, false); }},
      {"a free claim of an offer on sale", ShopItem::Puppy, [](ShopController& s) { s.Claim(ShopItem::Puppy); }},
      {"a free claim of a machine's kind", ShopItem::Hamster, [](ShopController& s) { s.Claim(ShopItem::Hamster); }},
      {"a video's reward for an offer without one", ShopItem::Bunny, [](ShopController& s) { s.Buy(ShopItem::Bunny, true); }},
      {"a video for an offer without one", ShopItem::Panda, [](ShopController& s) { s.Video(ShopItem::Panda); }},
  };
  // The bar must still read 1000 after each case, so a charge made along with a refusal would
  // show.
  SetCoins(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->Shop();
    game.Frames(1);
    const size_t eggs = world->babyAnimals.size();
    c.ask(*shop);
    game.Seconds(3);  // a video, had one been asked for, would be watched by now
    EXPECT_FALSE(Rec(c.item).owned);
    EXPECT_EQ(SavedData::GetInt("Shop" + Rec(c.item).name, 0), 0);
    EXPECT_EQ(world->babyAnimals.size(), eggs);
    EXPECT_EQ(Bar().value, 1000);
    world->ShopClose();
  }
}

TEST_F(ShopTest, AskingForAVideoEggReportsItsAnalyticsKeyAndAnEggWithoutOneReportsNothing) {
  SetCoins(0);
  eng::Log::ClearHistory();
  shop->BuyHorse();  // too few coins: reported all the same
  shop->BuyElephant();
  shop->BuyCow();
  shop->BuyPuppy();
  EXPECT_EQ(eng::Log::Count("ReportData: 点击金蛋"), 1u);
  EXPECT_EQ(eng::Log::Count("ReportData: 点击蓝蛋"), 1u);
  EXPECT_EQ(eng::Log::Count("ReportData: 点击紫蛋"), 1u);
  // The shared prefix is counted as well: three in total, with one for each key above, leaves none
  // for the puppy.
  EXPECT_EQ(eng::Log::Count("ReportData:"), 3u);
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

TEST_F(ShopTest, AFingerScrollsTheListOfOffersAndTheNextSlotsComeIntoView) {
  game.Tap("ShopButton");
  game.Seconds(1);
  eng::GameObject* content = game.Find("ShopList/Content");
  ASSERT_NE(content, nullptr);
  const float before = eng::RectTransform::Of(*content)->anchoredPosition.x;
  GameDriver::Down(0, {1300, 560});
  game.Frames(1);
  // Eight steps of 60 take the finger from 1300 to 820, with a frame after each so the list sees a
  // drag and not a jump. The list must follow by more than 300 of those 480.
  for (int i = 1; i <= 8; ++i) {
    GameDriver::Move(0, {1300.0f - 60 * i, 560});
    game.Frames(1);
  }
  GameDriver::Up(0);
  game.Frames(2);
  const float after = eng::RectTransform::Of(*content)->anchoredPosition.x;
  EXPECT_LT(after, before - 300) << "the list follows the finger to the left";
  EXPECT_FALSE(Rec(ShopItem::Elephant).owned) << "a drag over a slot buys nothing";

  // The back key closes the shop, not the room.
  eng::Input::QueueKey(eng::Key::Back);
  // The key is queued, so it takes effect once frames run.
  game.Frames(2);
  EXPECT_FALSE(ShopOpen());
  EXPECT_FALSE(world->popupActive);
  EXPECT_TRUE(World::inGame);
}

}  // namespace
}  // namespace Pelkin
