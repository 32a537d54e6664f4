// Popups on the real room scene: opening and closing, the room's flags and input, what each kind's
// buttons do, the bonus coins and the postcard game's coins video.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/minigames/postcard/postcard_controller.h"
#include "src/services/analytics/ad_services.h"
#include "src/ui/popups/popup_controller.h"
#include "src/app/game_driver.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Records the coin flights asked of it.
class RecordingCoinsBar : public CoinsBar {
 public:
  // Filled by the override instead of starting a flight. Tests compare the whole list, so a
  // payment made twice shows up as an extra entry.
  std::vector<int> amounts;
  void AddCoins(int amount, eng::Vec3) override { amounts.push_back(amount); }
};

// Counts over the whole recorded history, so a test that wants an exact number must call
// ClearHistory first.
size_t Clicks() {
  const auto& h = SoundController::History();
  return static_cast<size_t>(std::count(h.begin(), h.end(), Sounds::ButtonClick));
}

// Each test gets a freshly launched game standing in the room, with the recording bar in place of
// the room's own. A fatal failure in SetUp makes gtest skip the test body, so the tests use world
// without checking it again.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.UsePlaceholderAds();  // the coins popup's rewarded video
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    eng::GameObject* barObj = eng::GameObject::Create("TestCoinsBar");
    bar = barObj->AddComponent<RecordingCoinsBar>();
    // World::coinsBar is static and is replaced only after the room has been entered; the bonus
    // tests read their payments from this bar.
    World::coinsBar = barObj;
  }
  // A missing object is reported without stopping the test, and the caller then gets nullptr.
  PopupController* Open(Popups kind) {
    eng::GameObject* obj = world->CreatePopup(kind);
    EXPECT_NE(obj, nullptr) << PopupsName(kind);
    return obj ? obj->GetComponent<PopupController>() : nullptr;
  }

  GameHarness game;
  World* world = nullptr;
  RecordingCoinsBar* bar = nullptr;
};

TEST_F(PopupTest, EveryKindHasATemplateThatGrowsInUnderTheCanvas) {
  // Walks the enum values from 0 to kPopupsCount - 1, so a kind added within that range is covered
  // without a change here. Each popup is destroyed, and a frame run, before the next one opens.
  for (int k = 0; k < kPopupsCount; ++k) {
    const auto kind = static_cast<Popups>(k);
    PopupController* p = Open(kind);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->popupType, kind);
    EXPECT_EQ(p->gameObject().parent(), world->canvas.Get());
    EXPECT_EQ(p->adState, AdState::None);
    EXPECT_FLOAT_EQ(p->scale, 0) << "starts from nothing";
    game.Seconds(1);
    EXPECT_NEAR(p->scale, 1, 0.01f) << PopupsName(kind);
    eng::GameObject::Destroy(&p->gameObject());
    game.Frames(1);
  }
}

TEST_F(PopupTest, ACoveringPopupKeepsTapsOffTheRoomAndOnlyTheShopHoldsTheFlag) {
  PopupController* bonus = Open(Popups::BonusCoins);
  game.Seconds(1);
  EXPECT_FALSE(world->popupActive) << "opening any popup but the shop closes the shop, which clears the flag";
  // A finger on the room lands on the popup's dim layer: the room does not scroll.
  const float camX = world->gameCamera->transform().position().x;
  // Drags the finger 600 pixels to the left; the unchanged camera x afterwards shows that the drag
  // never reached the room.
  GameDriver::Down(0, {900, 600});
  game.Frames(2);
  GameDriver::Move(0, {300, 600});
  game.Frames(2);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_FLOAT_EQ(world->gameCamera->transform().position().x, camX);
  bonus->Close();
  game.Frames(1);

  PopupController* shop = Open(Popups::Shop);
  game.Frames(1);
  EXPECT_TRUE(world->popupActive) << "the shop keeps input paused";
  shop->Close();
  EXPECT_FALSE(world->popupActive);
  // The flag has to clear within Close itself, but a destroyed object may linger until the next
  // frame. Running one first makes finding the shop afterwards mean that it was kept.
  game.Frames(1);
  EXPECT_NE(game.Find("PopupShop"), nullptr) << "the shop panel is reused, not destroyed";
}

TEST_F(PopupTest, TheBonusGiftShowsAndPaysTenCoinsAndMarksTheFirstGiftOnce) {
  PopupController* p = Open(Popups::BonusCoins);
  game.Frames(1);
  // Finds the text by position, as the first child of the popup's first child, so reordering the
  // template's children breaks this lookup.
  auto* amount = p->gameObject().children().front()->children().front()->GetComponent<eng::Text>();
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->text, "10");
  EXPECT_EQ(SavedData::GetInt("FirstBonusCoins", 0), 0);
  SoundController::ClearHistory();
  p->ButtonPress();
  game.Frames(1);
  EXPECT_EQ(bar->amounts, std::vector<int>{10});
  EXPECT_EQ(SavedData::GetInt("FirstBonusCoins", 0), 1);
  EXPECT_EQ(Clicks(), 2u) << "the button, then the closing step";
  EXPECT_EQ(game.Find("PopupBonusCoins"), nullptr);

  // 7 is neither the unset nor the marked value, so any write to it would show. Close without a
  // button press pays too, which takes the list from {10} to {10, 10}.
  SavedData::SetInt("FirstBonusCoins", 7);  // only a 0 becomes 1
  Open(Popups::BonusCoins)->Close();
  game.Frames(1);
  EXPECT_EQ(bar->amounts, (std::vector<int>{10, 10}));
  EXPECT_EQ(SavedData::GetInt("FirstBonusCoins", 0), 7);
}

// Kinds that differ only in what their buttons leave behind.
TEST_F(PopupTest, TheButtonsOfEachKindDismissCloseOrHide) {
  // The flags describe two separate openings, one ended by ButtonPress and one by Close. When
  // closeRemoves and closeHides are both false, as for the shop and the games popup, Close leaves
  // the object existing and active.
  struct Case {
    Popups kind;
    bool pressRemoves;  // ButtonPress destroys the object
    bool closeRemoves;  // Close destroys the object
    bool closeHides;    // Close deactivates the object
  };
  const Case cases[] = {
      {Popups::MatchingMachine, true, true, false}, {Popups::AdToSkipMatching, true, true, false},
      {Popups::BonusCoins, true, true, false},      {Popups::PrivacyPolicy, false, false, true},
      {Popups::Shop, true, false, false},           {Popups::Games, true, false, false},
      {Popups::Win, true, true, false},             {Popups::Lose, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PopupsName(c.kind)));
    // Held through a Ref, which turns null once the object is destroyed; a raw pointer would
    // dangle and could not be tested.
    eng::Ref<PopupController> p = Open(c.kind);
    game.Frames(1);
    p->ButtonPress();
    game.Frames(1);
    EXPECT_EQ(p.Get() == nullptr, c.pressRemoves);
    // Clears away what the press left behind, so the second half starts with a new popup.
    if (PopupController* left = p.Get()) eng::GameObject::Destroy(&left->gameObject());
    game.Frames(1);

    p = Open(c.kind);
    game.Frames(1);
    // Raised by hand because opening a kind other than the shop leaves it false; without this the
    // check below would pass even if Close never touched the flag.
    world->popupActive = true;
    p->Close();
    game.Frames(1);
    EXPECT_FALSE(world->popupActive);
    EXPECT_EQ(p.Get() == nullptr, c.closeRemoves);
    if (PopupController* left = p.Get()) {
      // For the privacy policy the object survives with activeSelf false, giving true against
      // closeHides true; for the shop it stays active, giving false against false.
      EXPECT_EQ(!left->gameObject().activeSelf(), c.closeHides);
      eng::GameObject::Destroy(&left->gameObject());
    }
    game.Frames(1);
  }
}

TEST_F(PopupTest, APressAnywhereClosesAClickAnywherePopupButNotThePressThatOpenedIt) {
  PopupController* p = Open(Popups::Win);
  p->clickAnywhere = true;
  eng::Ref<PopupController> ref = p;
  // Frames without a press must leave the popup up, so its disappearance later can be put down to
  // the tap.
  game.Frames(3);
  ASSERT_TRUE(ref.Get());
  game.TapAt({100, 100});
  game.Frames(2);
  EXPECT_FALSE(ref.Get());
}

TEST_F(PopupTest, ResultPopupsShowTheGamesNumbers) {
  PopupController* p = Open(Popups::Win);
  // The labels are read with no frame run in between, so InitPopupData has to write the texts
  // itself.
  p->InitPopupData({.score = 12, .highscore = 40, .coinsCollected = 3});
  EXPECT_EQ(p->score->text, "12");
  EXPECT_EQ(p->highscore->text, "40");
  EXPECT_EQ(p->coinsCollected->text, "3");
}

TEST_F(PopupTest, ThePrivacyPolicyIsTheRoomsOwnPopupShownAndHiddenAgain) {
  game.Frames(1);
  ASSERT_TRUE(world->privacyPolicy);
  EXPECT_FALSE(world->privacyPolicy->gameObject().activeSelf());
  world->PrivacyPolicy();
  game.Frames(1);
  EXPECT_TRUE(world->privacyPolicy->gameObject().activeInHierarchy());
  // Hides the room's popup at once and keeps the object, in line with the privacy policy row of
  // the table above, where neither a press nor Close destroys it.
  world->privacyPolicy->ButtonPress();
  EXPECT_FALSE(world->privacyPolicy->gameObject().activeSelf());
}

// The postcard game's coins popup: each watched video pays 50 coins into that game's bar and hides it.
TEST_F(PopupTest, EachWatchedCoinsVideoPaysFiftyAndHidesThePopup) {
  eng::GameObject* gameObj = eng::GameObject::Create("PostcardGame");
  auto* postcard = gameObj->AddComponent<PostcardController>();
  // The game and its popup are wired by hand in both directions: the popup needs postcardGame to
  // reach the bar it pays into, and the controller holds the popup. Sharing the recording bar lets
  // the test read the payments.
  postcard->coinsBar = bar;
  PopupController* p = Open(Popups::WatchAdGetCoins);
  p->postcardGame = postcard;
  postcard->watchAdGetCoinsPopup = p;
  game.Frames(1);

  p->ButtonPress();  // the partner's video counts down, then calls back
  ASSERT_TRUE(game.RunUntil([&] { return p->adState == AdState::Complete; }, 60));
  EXPECT_EQ(bar->amounts, std::vector<int>{50});
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(p->scale, 0);

  // Activating the object again must reset adState from Complete to None immediately, before any
  // frame runs.
  p->gameObject().SetActive(true);
  EXPECT_EQ(p->adState, AdState::None) << "each showing starts afresh";
  // Asks for the video directly instead of through the button. The second payment makes the list
  // {50, 50}, so a repeat showing pays again, and pays once.
  p->ShowAd("coins");
  game.Frames(2);
  EXPECT_EQ(bar->amounts, (std::vector<int>{50, 50}));
  EXPECT_FALSE(p->gameObject().activeSelf());
}

}  // namespace
}  // namespace Pelkin
