// The shop's beds and toys and its machine-only cards on the real room: the sections and their
// tabs, a bed or toy bought through its price button (too few coins, exact coins, a toy a gift
// revealed, two taps at once), the purchase stored whole and placed in decoration mode, and the
// cards of the kinds only the machine makes (their parents, faded while missing, open the scheme).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/skeleton_image.h"
#include "src/app/game_driver.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/machine/popup_matching_scheme.h"
#include "src/shop/decoratable.h"
#include "src/shop/items_display.h"
#include "src/shop/shop_controller.h"
#include "src/shop/shop_item_data.h"
#include "src/shop/shop_offer.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

class ShopFurnitureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    shop = ShopController::instance;
    ASSERT_NE(shop, nullptr);
  }
  CoinsBar& Bar() { return *World::coinsBar->GetComponent<CoinsBar>(); }
  void SetCoins(int c) {
    Bar().SetValue(c);
    SavedData::SetInt("Coins", c);
  }
  bool ShopOpen() { return world->selectedShop->activeSelf(); }
  // The value stored under `key` in the store file as it is on disk now ("" when absent).
  std::string OnDisk(const std::string& key) {
    const nlohmann::json doc = nlohmann::json::parse(game.ReadDataFile("saved_data.json"), nullptr, false);
    if (doc.is_discarded() || !doc.contains("pairs")) return "";
    for (const auto& p : doc["pairs"])
      if (p.value("k", "") == key) return p.value("v", "");
    return "";
  }
  void OpenSection(const char* tab) {
    game.Tap("ShopButton");
    game.Seconds(1);  // grown in
    game.Tap(tab);
    game.Frames(1);
  }
  int Standing(const std::string& templateName) {
    int n = 0;
    for (const auto& t : world->toys)
      if (const Decoratable* d = t ? t->GetComponent<Decoratable>() : nullptr; d && d->templateName == templateName)
        ++n;
    return n;
  }

  GameHarness game;
  World* world = nullptr;
  ShopController* shop = nullptr;
};

TEST_F(ShopFurnitureTest, TheCatalogueFillsThreeSectionsAndATabShowsOnlyItsOwn) {
  const ShopCatalogue& c = ShopCatalogue::Get();
  EXPECT_EQ(c.toys.size(), 14u) << "every toy but the swing and the clothes rack";
  EXPECT_EQ(c.beds.size(), 12u);
  EXPECT_EQ(shop->toys.size(), c.toys.size());
  EXPECT_EQ(shop->beds.size(), c.beds.size());
  const char* lists[] = {"ShopList", "ShopListBeds", "ShopListToys"};
  const char* tabs[] = {"ShopTabEggs", "ShopTabBeds", "ShopTabToys"};
  game.Tap("ShopButton");
  game.Seconds(1);
  for (int t : {1, 2, 0}) {
    game.Tap(tabs[t]);
    game.Frames(1);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(game.Find(std::string("Panel/") + lists[l])->activeSelf(), l == t) << tabs[t];
  }
  // Each card draws its own picture.
  EXPECT_EQ(game.Find("SlotTrampoline/Frame/Trampoline")->GetComponent<eng::Image>()->sprite,
            "art/toys/trampoline.svg");
  EXPECT_EQ(game.Find("SlotBed7/Frame/Bed7")->GetComponent<eng::Image>()->sprite, "art/beds/bed7.svg");
}

TEST_F(ShopFurnitureTest, ABedOrToyIsBoughtWholeWithEnoughCoinsAndPlacedInDecorationMode) {
  // The first beds and toys of the catalogue, each visible in its list as the shop opens.
  struct Case {
    const char* what;
    const char* tab;
    const char* name;
    bool revealedByGift;
    int extraCoins;  // over the price
    bool gets;
  };
  const Case cases[] = {
      {"a bed, one coin short", "ShopTabBeds", "Bed2", false, -1, false},
      {"a bed, exactly the price", "ShopTabBeds", "Bed2", false, 0, true},
      {"the same bed again", "ShopTabBeds", "Bed2", false, 100, false},
      {"a toy, exactly the price", "ShopTabToys", "Slide", false, 0, true},
      {"a toy a gift revealed", "ShopTabToys", "Trampoline", true, 100, false},
  };
  SavedData::SetInt("SortedItemUnlocked0", 1);  // the first toy gift was opened
  ItemsDisplay::instance->DisplayItems();
  world->PlaceOwnedToys();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopItemData* rec = shop->FindFurniture(c.name);
    ASSERT_NE(rec, nullptr);
    const bool ownedBefore = rec->owned;
    SetCoins(rec->price + c.extraCoins);
    const int coins = Bar().value;
    OpenSection(c.tab);
    EXPECT_EQ(rec->priceButton->activeSelf(), !rec->owned) << "an owned one shows no price";
    EXPECT_EQ(rec->ownedMark->activeSelf(), rec->owned) << "but its check";
    eng::Log::ClearHistory();
    if (rec->priceButton->activeSelf())
      game.Tap(std::string("Buy") + c.name);
    else
      shop->BuyFurniture(c.name);
    game.Frames(2);
    const bool bed = rec->spawnData.spawnType == SpawnType::Bed;
    const std::string key = c.name;
    EXPECT_EQ(SavedData::GetInt(key, 0), c.gets || ownedBefore ? 1 : 0);
    EXPECT_EQ(Bar().value, c.gets ? coins - rec->price : coins);
    EXPECT_EQ(SavedData::GetInt("Coins", -1), Bar().value);
    EXPECT_EQ(eng::Log::Count("Dialog: 金币不足"), !c.gets && !ownedBefore ? 1u : 0u);
    if (c.gets) {
      EXPECT_TRUE(rec->owned);
      EXPECT_FALSE(ShopOpen()) << "a purchase closes the shop";
      EXPECT_TRUE(world->decorateMode) << "to place it";
      // On disk at once, as one whole: ownership, place and coins.
      EXPECT_EQ(OnDisk(key), "1");
      EXPECT_FALSE(OnDisk(key + "x").empty());
      EXPECT_EQ(OnDisk("Coins"), std::to_string(Bar().value));
      game.Tap("uiDecorate/DecorateButton");
      game.Frames(2);
      EXPECT_FALSE(world->decorateMode);
      if (bed)
        EXPECT_EQ(world->beds.size(), 1u);
      else
        EXPECT_EQ(Standing(world->templatesToys[static_cast<size_t>(rec->spawnData.toyType)]), 1);
    } else {
      EXPECT_EQ(rec->owned, ownedBefore);
      if (eng::GameObject* dialog = game.Find("PartnerDialog"); dialog && dialog->activeInHierarchy()) {
        game.Tap("PartnerDialog");  // the child closes the message
        game.Frames(2);
      }
      world->ShopClose();
      game.Frames(1);
    }
  }
  EXPECT_EQ(Standing(world->templatesToys[static_cast<size_t>(ToyType::Trampoline)]), 1) << "the gift's toy, once";

  // Bought things are owned after a relaunch too.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  world = World::instance;
  shop = ShopController::instance;
  shop->RefreshShop();
  for (const char* name : {"Bed2", "Slide", "Trampoline"}) EXPECT_TRUE(shop->FindFurniture(name)->owned) << name;
  EXPECT_FALSE(shop->FindFurniture("Bed0")->owned);
  EXPECT_EQ(world->beds.size(), 1u);
}

TEST_F(ShopFurnitureTest, TwoTapsAtOnceBuyOneThing) {
  SetCoins(1000);
  OpenSection("ShopTabBeds");
  GameDriver::Down(0, game.Find("BuyBed0")->GetComponent<eng::Image>()->ScreenRect().Center());
  GameDriver::Down(1, game.Find("BuyBed1")->GetComponent<eng::Image>()->ScreenRect().Center());
  game.Frames(1);
  GameDriver::Up(0);
  GameDriver::Up(1);
  game.Frames(2);
  const bool first = SavedData::GetInt("Bed0", 0) == 1, second = SavedData::GetInt("Bed1", 0) == 1;
  EXPECT_NE(first, second) << "exactly one";
  EXPECT_EQ(Bar().value, 1000 - shop->FindFurniture(first ? "Bed0" : "Bed1")->price);
  EXPECT_EQ(world->beds.size(), 1u);
}

TEST_F(ShopFurnitureTest, AMachineOnlyKindShowsItsParentsFadedWhileMissingAndOpensTheScheme) {
  // Cat + bunny make the cheetah, cat + puppy the hamster, bear + hamster the platypus.
  struct Card {
    const char* kind;
    const char* parents[2];
  };
  const Card cards[] = {
      {"Cheetah", {"cat", "bunny"}}, {"Hamster", {"cat", "puppy"}}, {"Platypus", {"bear", "hamster"}}};
  ASSERT_NE(test::AddGrownAnimal(AnimalTypes::bunny, 3, 1), nullptr);
  game.Tap("ShopButton");
  game.Seconds(1);
  for (const Card& c : cards) {
    SCOPED_TRACE(c.kind);
    for (const char* p : c.parents) {
      eng::GameObject* o = game.Find(std::string("Slot") + c.kind + "/Scheme" + c.kind + "/Parent_" + p);
      ASSERT_NE(o, nullptr) << p;
      const float alpha = o->GetComponent<eng::SkeletonImage>()->color.a;
      // Only the bunny is a grown-up here (the room's cat is still an egg).
      EXPECT_EQ(alpha == 1.0f, std::string(p) == "bunny") << p << " alpha " << alpha;
    }
  }
  EXPECT_EQ(game.Find("SlotCat/SchemeCat"), nullptr) << "the first egg's kind is not made by the machine";
  EXPECT_EQ(game.Find("SlotPuppy/SchemePuppy"), nullptr);
  game.Tap("SchemeCheetah");
  game.Frames(2);
  EXPECT_FALSE(ShopOpen());
  ASSERT_NE(world->machineSchemePopup.Get(), nullptr);
  EXPECT_TRUE(world->machineSchemePopup->gameObject().activeInHierarchy()) << "the scheme is open";
}

}  // namespace
}  // namespace Pelkin
