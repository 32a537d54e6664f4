// Toy gift boxes on the real room: a gift stands at its toy's place and widens the room to it;
// opening it (a finger on the box) brings that toy out, owned and standing there; the toy is moved
// in decoration mode and restored where it was put after a relaunch; a toy had another way is
// skipped; and a save whose gifts revealed shelf ornaments gets the toys at those indices.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "src/app/game_driver.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/world.h"
#include "src/services/analytics/google_analytics.h"
#include "src/shop/decoratable.h"
#include "src/shop/decorate_object.h"
#include "src/shop/items_display.h"
#include "src/shop/shop_offer.h"
#include "src/toys/reveal_grow.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

class GiftToysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }
  const ToyOffer& Toy(size_t revealIndex) { return ShopCatalogue::Get().toys.at(revealIndex); }
  std::string TemplateOf(const ToyOffer& t) { return world->templatesToys[static_cast<size_t>(t.Type())]; }
  // The toys standing in the room made by `templateName`.
  std::vector<eng::GameObject*> Standing(const std::string& templateName) {
    std::vector<eng::GameObject*> out;
    for (const auto& t : world->toys)
      if (const Decoratable* d = t ? t->GetComponent<Decoratable>() : nullptr; d && d->templateName == templateName)
        out.push_back(t.Get());
    return out;
  }
  eng::Vec2 Screen(eng::Vec3 p) const { return world->gameCamera->WorldToScreen(p); }
  // A finger on the box, as a child opens it.
  void Open(eng::GameObject* box) {
    world->MoveCameraTo(box->transform().position().x);
    game.Frames(2);
    const eng::Vec2 at = Screen(box->transform().position() + eng::Vec3{0, 0.5f, 0});
    GameDriver::Down(0, at);
    game.Frames(1);
    GameDriver::Up(0);
    game.Frames(1);
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(GiftToysTest, AGiftBringsItsToyWhichIsMovedAndRestoredWhereItWasPut) {
  const ToyOffer& first = Toy(0);
  SavedData::SetInt("ToyGiftIndex", 1);
  eng::GameObject* box = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->transform().position().x, first.x, 0.41f) << "at the toy's place";
  EXPECT_FLOAT_EQ(box->transform().position().z, first.z);
  game.Seconds(1);  // grown in
  EXPECT_TRUE(Standing(TemplateOf(first)).empty());

  Open(box);
  EXPECT_EQ(game.Find("GameParent/Giftbox"), nullptr) << "opened";
  EXPECT_EQ(SavedData::GetInt("SortedItemUnlocked0", 0), 1);
  EXPECT_EQ(SavedData::GetInt(first.toy, 0), 1) << "owned";
  ASSERT_EQ(Standing(TemplateOf(first)).size(), 1u);
  eng::GameObject* toy = Standing(TemplateOf(first))[0];
  EXPECT_NEAR(toy->transform().position().x, first.x, 1e-3f) << "standing at its place";
  EXPECT_NEAR(toy->transform().position().z, first.z, 1e-3f);
  EXPECT_NE(toy->GetComponent<RevealGrow>(), nullptr) << "growing out of the box";
  game.Seconds(RevealGrow::kDuration + 0.2);
  EXPECT_EQ(toy->GetComponent<RevealGrow>(), nullptr) << "at its full size";

  // Moved in decoration mode, 2 units right.
  game.Tap("DecorateButton");
  game.Frames(1);
  eng::GameObject* copy = nullptr;
  for (const auto& c : world->decorateParent->children())
    if (auto* d = c->GetComponent<DecorateObject>(); d && d->originalTransform.Get() == toy) copy = c.get();
  ASSERT_NE(copy, nullptr) << "it has a copy to move";
  const eng::Vec2 from = Screen(copy->transform().position() + eng::Vec3{0, 0.6f, 0});
  GameDriver::Down(0, from);
  game.Frames(1);
  GameDriver::Move(0, from + eng::Vec2{216, 0});
  game.Frames(3);
  GameDriver::Up(0);
  game.Frames(2);
  game.Tap("uiDecorate/DecorateButton");
  game.Frames(2);
  const float movedX = toy->transform().position().x;
  EXPECT_NEAR(movedX, first.x + 2, 0.05f);

  // After a relaunch: one of it, where it was put; the next gift brings the next toy.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  world = World::instance;
  ASSERT_EQ(Standing(TemplateOf(first)).size(), 1u);
  EXPECT_NEAR(Standing(TemplateOf(first))[0]->transform().position().x, movedX, 0.01f);
  SavedData::SetInt("ToyGiftIndex", 1);
  eng::GameObject* next = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->transform().position().x, Toy(1).x, 0.41f) << "the first toy is had: the second comes";
  // The room reaches 4 units past the box (its x truncated).
  EXPECT_GE(world->roomWidthRight, static_cast<float>(static_cast<int>(next->transform().position().x)) + 4)
      << "the room widens to it";
}

TEST_F(GiftToysTest, AToyBoughtMeanwhileGivesWayToTheNextOne) {
  SavedData::SetInt("ToyGiftIndex", 1);
  eng::GameObject* box = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(box, nullptr);
  // The first toy bought while its box stood.
  SavedData::SetInt(Toy(0).toy, 1);
  World::SavePosition(Toy(0).toy, {0, 0, 1});
  world->PlaceOwnedToys();
  game.Seconds(1);
  Open(box);
  EXPECT_EQ(SavedData::GetInt(Toy(1).toy, 0), 1) << "the box brings the next toy";
  EXPECT_EQ(Standing(TemplateOf(Toy(0))).size(), 1u) << "and no second of the first";
  EXPECT_EQ(Standing(TemplateOf(Toy(1))).size(), 1u);

  // Every toy had while a box stood: it gives coins instead.
  SavedData::SetInt("ToyGiftIndex", 3);
  eng::GameObject* last = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(last, nullptr);
  for (const ToyOffer& t : ShopCatalogue::Get().toys) SavedData::SetInt(t.toy, 1);
  game.Seconds(1);
  Open(last);
  EXPECT_EQ(world->CreateGift(GiftboxType::ItemLevel), nullptr) << "no more toy gifts";
  ASSERT_NE(game.Find("PopupBonusCoins"), nullptr);
  EXPECT_TRUE(game.Find("PopupBonusCoins")->activeInHierarchy());
}

TEST_F(GiftToysTest, ASaveWhoseGiftsRevealedShelfOrnamentsGetsTheToysAtThoseIndices) {
  // Revealed under the reveal order (0 and 3) and under the old display order (5).
  SavedData::SetInt("SortedItemUnlocked0", 1);
  SavedData::SetInt("SortedItemUnlocked3", 1);
  SavedData::SetInt("ItemUnlocked5", 1);
  SavedData::SetInt("ToyGiftIndex", 2);
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  world = World::instance;
  for (size_t j = 0; j < ShopCatalogue::Get().toys.size(); ++j) {
    const bool had = j == 0 || j == 3 || j == 5;
    SCOPED_TRACE(Toy(j).toy);
    EXPECT_EQ(SavedData::GetInt(Toy(j).toy, 0), had ? 1 : 0);
    ASSERT_EQ(Standing(TemplateOf(Toy(j))).size(), had ? 1u : 0u);
    if (had) {
      EXPECT_NEAR(Standing(TemplateOf(Toy(j)))[0]->transform().position().x, Toy(j).x, 0.01f) << "at its place";
    }
  }
  // Once only: a second relaunch changes nothing.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  world = World::instance;
  EXPECT_EQ(Standing(TemplateOf(Toy(3))).size(), 1u);
  SavedData::SetInt("ToyGiftIndex", 1);
  eng::GameObject* next = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->transform().position().x, Toy(1).x, 0.41f) << "the first toy not yet had";
}

}  // namespace
}  // namespace Pelkin
