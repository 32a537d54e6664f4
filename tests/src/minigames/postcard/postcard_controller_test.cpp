// The hat-decorating game on its real scene: buying hats, stickers tapped, pulled, moved,
// restacked and dropped off the hat, sending (the hat PNG compared by decoded pixels), and the
// recipient wearing the hat when the room loads.
#include "src/minigames/postcard/postcard_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_hat.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/minigames/postcard/postcard_stamp.h"
#include "src/ui/popups/popup_controller.h"
#include "src/ui/tweens/lerp_scale.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

// Empty while no scene is active, so the waits below can ask at any moment of a scene change.
std::string SceneName() { return eng::SceneManager::Active() ? eng::SceneManager::Active()->name() : ""; }

// Starts in the hat game with 50 coins and a grown puppy in the room to send to. The helpers queue
// touches and run a frame after each step, so the controller sees every position in turn.
class PostcardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.UsePlaceholderAds();  // the coins offer's rewarded video
    game.LaunchIntoRoom();
    // The puppy and the coins come after the room has started and before the hat game loads, which
    // takes its recipients and its balance from them.
    test::AddGrownAnimal(AnimalTypes::puppy, 0, 1);
    SavedData::SetInt("Coins", 50);
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
    ASSERT_TRUE(game.RunUntil([] { return PostcardController::instance != nullptr; }, 2));
    game.Seconds(0.6);
    p = PostcardController::instance;
    // Cleared last, so the sound counts below start from zero and leave out what loading played.
    SoundController::ClearHistory();
  }
  // The balance held by the bar on screen. It is checked beside the stored one, since coins added
  // to the bar count only once they land.
  int Coins() const { return p->coinsBar->value; }
  // Presses on a sticker, draws it up in four steps of 30, 120 in total, and only then jumps to
  // the target. The upward steps take it out of the bar. The finger stays down, so Lift with the
  // same finger has to follow.
  void Pull(int finger, const char* sticker, eng::Vec2 to) {
    eng::Vec2 at = eng::RectTransform::ScreenRectOf(*game.Find(sticker)).Center();
    eng::Input::QueueDown(finger, at);
    game.Frames(1);
    for (int i = 1; i <= 4; ++i) {
      eng::Input::QueueMove(finger, {at.x, at.y - 30.0f * i});
      game.Frames(1);
    }
    eng::Input::QueueMove(finger, to);
    game.Frames(1);
  }
  void Lift(int finger, eng::Vec2 at) {
    eng::Input::QueueUp(finger, at);
    game.Frames(1);
  }

  test::GameHarness game;
  PostcardController* p = nullptr;
};

TEST_F(PostcardTest, AHatDearerThanTheBalanceIsRefusedAndABoughtHatIsPaidOnceUntilSent) {
  // Dearer than the 50 coins at hand: the choice is refused with a sound and the selection stays
  // open.
  game.Tap("Hat6");  // 60 coins
  EXPECT_EQ(p->state, PostcardGameState::HatSelection);
  EXPECT_EQ(test::Played(Sounds::NotEnough), 1u);
  EXPECT_EQ(Coins(), 50);

  game.Tap("Hat1");  // free
  EXPECT_EQ(p->state, PostcardGameState::Gameplay);
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(test::Played(Sounds::Buy), 0u);

  game.Tap("BackButton");
  game.Tap("Hat2");  // 10 coins, once: back and choosing it again costs nothing
  game.Tap("BackButton");
  EXPECT_EQ(game.Find("Hat2/PriceTag/Price")->GetComponent<eng::Text>()->text, "Yours");
  game.Tap("Hat2");
  EXPECT_EQ(p->state, PostcardGameState::Gameplay);
  // 50 less one payment of 10, though the hat was chosen twice.
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 40);
  EXPECT_EQ(test::Played(Sounds::Buy), 1u);

  // Leaving with Home or the back key before sending: the hat is still bought on the next visit.
  for (const char* leave : {"HomeButton", "back key"}) {
    SCOPED_TRACE(leave);
    // Made a string first, since comparing two char pointers would compare addresses and not text.
    if (std::string(leave) == "HomeButton") {
      // Both passes begin with a hat open. Home is pressed from the selection, so Back comes
      // first, while the back key leaves straight from the open hat.
      game.Tap("BackButton");
      game.Tap("HomeButton");
    } else {
      eng::Input::QueueKey(eng::Key::Back);
      game.Frames(1);
    }
    ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Game"; }, 3));
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
    ASSERT_TRUE(game.RunUntil([] { return SceneName() == "PostCard" && PostcardController::instance; }, 2));
    game.Seconds(0.6);
    // Taken anew after each visit: the old pointer belongs to the controller of the scene that was
    // left.
    p = PostcardController::instance;
    game.Tap("Hat2");
    EXPECT_EQ(p->state, PostcardGameState::Gameplay);
    EXPECT_EQ(SavedData::GetInt("Coins", 0), 40) << "not charged again";
  }
  // Sent: it is given away, and the next one is paid for.
  game.Tap("SendButton");
  game.Tap("SendTo_puppy");
  // Buttons count from 1 and hats from 0, so Hat2 is index 1. The purchase is already cleared
  // here, before the scene changes.
  EXPECT_FALSE(PostcardController::IsBought(1));
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Game"; }, 3));
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::PostCard));
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "PostCard" && PostcardController::instance; }, 2));
  game.Seconds(0.6);
  game.Tap("Hat2");
  // 40 less another 10: the hat sent away no longer counts as bought.
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 30);
}

// Tapped stickers each go to a free place on the hat, not all onto the same spot.
TEST_F(PostcardTest, EachTappedStickerGoesToAFreePlaceOnTheHat) {
  game.Tap("Hat1");
  const eng::Rect hat = p->HatRect();
  for (int i = 0; i < 5; ++i) game.Tap("Sticker" + std::to_string(i));
  ASSERT_EQ(p->activeStickers.size(), 5u);
  EXPECT_NEAR(p->activeStickers[0]->Center().x, hat.Center().x, 0.5) << "the first in the middle";
  for (size_t i = 0; i < 5; ++i) {
    const eng::Vec2 a = p->activeStickers[i]->Center();
    EXPECT_TRUE(hat.Contains(a)) << i;
    for (size_t j = 0; j < i; ++j) {
      const eng::Vec2 b = p->activeStickers[j]->Center();
      // Compares every pair once. Stickers may overlap a little, but their centres lie more than
      // half a sticker apart: over 50 for a size of 100.
      EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), p->stickerSize * 0.5f) << i << " on top of " << j;
    }
  }
  game.Tap("SendButton");
  EXPECT_TRUE(p->goSendTo->activeSelf()) << "they all stay on the hat";
  // Still five: opening the send panel has dropped none of them as lying off the hat.
  EXPECT_EQ(p->activeStickers.size(), 5u);
}

TEST_F(PostcardTest, StickersAreTappedPulledMovedRestackedAndDroppedOff) {
  game.Tap("Hat1");
  const eng::Rect hat = p->HatRect();
  game.Tap("Sticker0");
  ASSERT_EQ(p->activeStickers.size(), 1u);
  PostcardStamp* first = p->activeStickers[0].Get();
  EXPECT_NEAR(first->Center().x, hat.Center().x, 0.5);

  // Pulled up out of the bar onto the hat's middle: it stays, in front.
  Pull(0, "Sticker1", hat.Center() + eng::Vec2{20, 30});
  ASSERT_EQ(p->activeStickers.size(), 2u);
  PostcardStamp* second = p->activeStickers[1].Get();
  // Pull leaves the finger down, so the new stamp is still being dragged.
  EXPECT_EQ(second->state, PostcardStamp::State::DRAG);
  EXPECT_TRUE(p->AnyFingerBusy());
  // Called directly and not through the button, so the refusal has to come from the method itself.
  p->Send();
  EXPECT_FALSE(p->goSendTo->activeSelf()) << "no sending while a finger drags a stamp";
  Lift(0, hat.Center() + eng::Vec2{20, 30});
  ASSERT_EQ(p->activeStickers.size(), 2u);
  // A smaller forceZ is nearer the front.
  EXPECT_LT(second->forceZ, first->forceZ);

  // Touching the one behind brings it to the front.
  const eng::Vec2 grab = first->Center() + eng::Vec2{-first->size.x * 0.4f, 0};
  // Pressed near the first stamp's left edge, on the side away from the second one, which was put
  // down to the right of the middle.
  eng::Input::QueueDown(1, grab);
  game.Frames(1);
  // The list runs from back to front, so the stamp just touched moves to its end.
  EXPECT_EQ(p->activeStickers.back().Get(), first);
  eng::Input::QueueMove(1, grab + eng::Vec2{-60, 0});
  game.Frames(1);
  Lift(1, grab + eng::Vec2{-60, 0});
  // The stamp moves by as much as the finger does, 60 to the left. Were its centre to jump to the
  // finger, it would end further left by the grab offset.
  EXPECT_NEAR(first->Center().x, hat.Center().x - 60, 0.5);

  // Dropped in the sky, off the hat and off every stamp: it goes.
  Pull(2, "Sticker2", {200, 200});
  Lift(2, {200, 200});
  // The pulled sticker was a third entry until the finger let go; now the two on the hat are left.
  EXPECT_EQ(p->activeStickers.size(), 2u);
  EXPECT_EQ(test::Played(Sounds::DecorateRemoveItem), 1u);
  // One dropped on a stamp that lies on the hat stays, even beyond the hat's outline.
  const eng::Vec2 edge = first->Center() + eng::Vec2{0, -first->size.y * 0.9f};
  // At 0.9 of a height above the centre, two stamps of equal size still overlap by a tenth.
  Pull(3, "Sticker3", edge);
  Lift(3, edge);
  EXPECT_EQ(p->activeStickers.size(), 3u);
  EXPECT_FALSE(p->AnyFingerBusy());
}

TEST_F(PostcardTest, TenFingersOnTheStickerBarAndTheHatLeaveNothingStuck) {
  game.Tap("Hat1");
  game.Tap("Sticker0");
  for (int f = 0; f < 10; ++f) {
    // Fingers 0 to 7 press stickers in the bar, 8 the stamp already on the hat and 9 a point to
    // the lower right of the hat's middle.
    const eng::Vec2 at = f < 8    ? eng::RectTransform::ScreenRectOf(*game.Find("Sticker" + std::to_string(f))).Center()
                         : f == 8 ? p->activeStickers[0]->Center()
                                  : p->HatRect().Center() + eng::Vec2{250, 200};
    eng::Input::QueueDown(f, at);
  }
  game.Frames(1);
  // Only presses on the bar are listed here; fingers 8 and 9 add nothing.
  EXPECT_EQ(p->stickerTouches.size(), 8u) << "the eight stickers in view";
  for (int f = 0; f < 10; ++f) eng::Input::QueueMove(f, {300.0f + 100 * f, 500});
  game.Frames(1);
  // No finger is lifted in the usual way, so the cancel alone has to release them. One left behind
  // would keep AnyFingerBusy true and block sending.
  eng::Input::QueueCancelAll();
  game.Frames(2);
  EXPECT_FALSE(p->AnyFingerBusy());
  game.Tap("SendButton");
  EXPECT_TRUE(p->goSendTo->activeSelf()) << "sending works once the fingers are gone";
}

TEST_F(PostcardTest, TheSentHatIsAQuarterOfTheSaveImageAndTheRecipientWearsIt) {
  game.Tap("Hat1");
  game.Tap("Sticker0");
  EXPECT_FALSE(game.Find("SendTo_bunny")->GetComponent<eng::Button>()->interactable) << "no bunny in the room";
  game.Tap("SendButton");
  ASSERT_TRUE(p->goSendTo->activeSelf());
  // Rendered before the recipient is chosen, because that choice writes the file and leaves this
  // scene.
  const eng::PixelImage expected = p->RenderHat();
  EXPECT_EQ(expected.width, p->imageWidth / 4);
  EXPECT_EQ(expected.height, p->imageHeight / 4);
  game.Tap("SendTo_puppy");
  std::string why;
  // Read right after the tap with no waiting, so the file has to be complete once the tap has been
  // handled.
  auto png = eng::PngFile::Read(game.dataDir() + "/Hatpuppy.png", &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width, p->imageWidth / 4);
  EXPECT_EQ(png->height, p->imageHeight / 4);
  EXPECT_EQ(png->rgba, expected.rgba);
  EXPECT_EQ(png->Get(0, 0).a, 0) << "clear around the hat";
  EXPECT_EQ(png->Get(png->width / 2, png->height / 2).a, 1) << "the hat and its sticker in the middle";
  // Carries the recipient over to the room, which sets it back to -1 after dressing the animal, so
  // the celebration belongs to one visit.
  EXPECT_EQ(World::recipientAnimal, static_cast<int>(AnimalTypes::puppy));

  // The scene's name and the instance are not enough: the room must have started before its
  // animals can be looked through.
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Game" && World::instance && World::instance->started(); }, 3));
  game.Frames(2);
  AnimalBehaviour* puppy = nullptr;
  for (const auto& a : World::instance->animals)
    if (a && a->data.type == AnimalTypes::puppy) puppy = a.Get();
  ASSERT_NE(puppy, nullptr);
  AnimalHat* hat = puppy->gameObject().GetComponent<AnimalHat>();
  ASSERT_TRUE(hat && hat->hat);
  EXPECT_TRUE(hat->wearing);
  EXPECT_TRUE(hat->hat->gameObject().activeSelf());
  EXPECT_EQ(hat->hat->sprite, "pixels:Hatpuppy");
  EXPECT_TRUE(puppy->receiveHatFX->activeSelf()) << "the celebration";
  EXPECT_EQ(World::recipientAnimal, -1);
}

TEST_F(PostcardTest, ATruncatedHatPictureIsIgnoredByTheRoom) {
  {
    // Binary mode keeps the line-end bytes of the signature as they are, and the block closes the
    // file before the room loads and reads it.
    std::ofstream out(game.dataDir() + "/Hatpuppy.png", std::ios::binary);
    out << "\x89PNG\r\n\x1a\n";  // a signature and nothing after it
  }
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
  ASSERT_TRUE(game.RunUntil([] { return SceneName() == "Game" && World::instance && World::instance->started(); }, 3));
  game.Frames(2);
  for (const auto& a : World::instance->animals)
    if (a && a->data.type == AnimalTypes::puppy) {
      EXPECT_FALSE(a->gameObject().GetComponent<AnimalHat>()->hat->gameObject().activeSelf());
    }
  // The log line shows that the file was found and refused; a hidden hat alone could also mean
  // that no file was seen.
  EXPECT_TRUE(eng::Log::Contains("Hatpuppy.png is not a PNG; the animal wears no hat"));
}

// Coins landing in this scene start the pulse of a hat the balance now reaches, once they land.
TEST_F(PostcardTest, CoinsLandingHereStartThePulseOfAHatTheyMakeAffordable) {
  auto dear = std::find_if(p->hatList.begin(), p->hatList.end(),
                           [this](const PostcardController::Hat& h) { return h.priceCoins > Coins(); });
  // Needed before dear is used: with no hat above the balance it would point past the end of the
  // list.
  ASSERT_NE(dear, p->hatList.end());
  LerpScale* pulse = dear->lerpScale.Get();
  ASSERT_NE(pulse, nullptr);
  EXPECT_NE(pulse->lerpState, LerpState::Lerp);
  // Adds exactly what is lacking, 10 coins for a hat of 60, so a balance equal to the price has to
  // be enough for the pulse.
  p->coinsBar->AddCoins(dear->priceCoins - Coins(), {0, 0, 0});
  game.Seconds(0.4);
  EXPECT_NE(pulse->lerpState, LerpState::Lerp) << "the coins are still flying";
  // The coins land between 0.4 and 0.6 seconds after being added; the bar's value and the pulse
  // change only then.
  game.Seconds(0.2);
  EXPECT_EQ(Coins(), dear->priceCoins);
  EXPECT_EQ(pulse->lerpState, LerpState::Lerp);
}

TEST_F(PostcardTest, TheCoinsVideoPopupBlocksTheScreenAndPaysIntoThisBar) {
  game.Tap("AddCoinsButton");
  ASSERT_TRUE(p->watchAdGetCoinsPopup);
  EXPECT_TRUE(p->inputBlock->activeSelf());
  // Started directly on the popup, with the placeholder ads from SetUp standing in for a real
  // video.
  p->watchAdGetCoinsPopup->ShowAd("coins");  // a video watched to the end
  game.Seconds(1);
  EXPECT_FALSE(p->inputBlock->activeSelf());
  EXPECT_FALSE(p->watchAdGetCoinsPopup->gameObject().activeSelf());
  // The 50 coins from SetUp plus 50 for the video, in the store and on the bar alike.
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 100);
  EXPECT_EQ(Coins(), 100);
}

}  // namespace
}  // namespace Pelkin
