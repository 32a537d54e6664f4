// The partner layer's screens (dialogs, interstitials, rewarded videos), its menu panel and its
// SDK commands, played through the real game headless.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/world/world.h"
#include "src/partner/dialog_mgr.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/panel_ad_controller.h"
#include "src/partner/partner_overlay.h"
#include "src/partner/partner_settings.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Plays the partner screens through a headless game. Each test launches to the menu, raises a
// screen through a static entry point or a tap, moves game time on by seconds or frames, and reads
// the outcome from the scene, the overlay's counters, the log history or the opened addresses.
// Settings and the placeholder advertisements are set up before the launch, which is why
// LaunchToMenu does all three in a fixed order. The timing tests stop shortly before and shortly
// after a limit, so both a screen that is too early and one that is too late are caught.
class PartnerOverlayTest : public ::testing::Test {
 protected:
  // The game at its menu, with the data-folder settings `overrideJson` when given.
  void LaunchToMenu(const std::string& overrideJson = "") {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before Launch runs.
    if (!overrideJson.empty()) std::ofstream(game.dataDir() + "/partner_settings.json") << overrideJson;
    game.UsePlaceholderAds();  // the screens under test
    game.Launch();
    game.RunToMenu();
  }
  std::string TextOf(const std::string& path) {
    eng::GameObject* o = game.Find(path);
    return o && o->GetComponent<eng::Text>() ? o->GetComponent<eng::Text>()->text : "<none>";
  }
  // False covers both a missing object and one that is inactive. Tests that need the object to be
  // gone compare Find with nullptr instead.
  bool Shown(const std::string& path) {
    eng::GameObject* o = game.Find(path);
    return o && o->activeInHierarchy();
  }
  PartnerOverlay& overlay() { return PartnerOverlay::Get(); }

  GameHarness game;
};

// --- Dialogs -------------------------------------------------------------------------------------

TEST_F(PartnerOverlayTest, DialogsStayUntilTappedAndQueuedOnesFollowOneAfterAnother) {
  LaunchToMenu();
  eng::Toggle* consent = World::instance->m_ToggleAbout.Get();
  ASSERT_NE(consent, nullptr);
  // Remembered rather than assumed, so the check after the tap holds whichever way the box starts.
  const bool consentBefore = consent->isOn();

  // Both calls come before any frame runs. The first is shown at once and the second waits, so the
  // waiting count is 1: the dialog on screen is not part of it.
  DialogMgr::ShowDialog("first");
  DialogMgr::ShowDialog("second");
  EXPECT_TRUE(eng::Log::Contains("Dialog: first"));
  game.Seconds(30);
  EXPECT_EQ(TextOf("PartnerDialog/Message"), "first") << "no time limit: it waits for the tap";
  EXPECT_EQ(overlay().dialogsWaiting(), 1u);

  // The tap lands on the dialog, not on the consent box under it.
  game.Tap("ToggleAbout");
  // One frame is enough for the first dialog to go and the queued one to take its place.
  game.Frames(1);
  EXPECT_EQ(consent->isOn(), consentBefore);
  EXPECT_EQ(TextOf("PartnerDialog/Message"), "second");

  game.Tap("PartnerDialog/Message");
  game.Frames(1);
  EXPECT_EQ(game.Find("PartnerDialog"), nullptr);
  EXPECT_FALSE(overlay().dialogShowing());
  EXPECT_EQ(overlay().dialogsWaiting(), 0u);
}

// --- Interstitials -------------------------------------------------------------------------------

TEST_F(PartnerOverlayTest, InterstitialComesAfterItsDelayAndClosesItselfAfterItsDisplayTime) {
  LaunchToMenu(R"({"interstitialSeconds": 2})");
  // The delay is bracketed: nothing at 0.45 s, shown at 0.55 s.
  MyAdsManager::ShowInsertAd(MyAdID::EggHatched, 0.5f);
  EXPECT_TRUE(eng::Log::Contains("ShowInsertAd: 169 in 0.5 s"));
  game.Seconds(0.45);
  EXPECT_EQ(game.Find("PartnerInterstitial"), nullptr);
  EXPECT_FALSE(MyAdsManager::IsShowing());
  game.Seconds(0.1);
  ASSERT_TRUE(Shown("PartnerInterstitial"));
  EXPECT_TRUE(Shown("PartnerInterstitial/Close"));
  EXPECT_EQ(TextOf("PartnerInterstitial/Label"), "Ad 169");
  EXPECT_TRUE(MyAdsManager::IsShowing());

  // Counted from the call, this reaches 2.45 s, still short of 0.5 s delay plus 2 s display. The
  // next step reaches 2.6 s, past that end.
  game.Seconds(1.9);
  EXPECT_TRUE(Shown("PartnerInterstitial")) << "up for the configured two seconds";
  game.Seconds(0.15);
  EXPECT_EQ(game.Find("PartnerInterstitial"), nullptr);
  EXPECT_FALSE(MyAdsManager::IsShowing());
}

TEST_F(PartnerOverlayTest, InterstitialClosesOnItsButtonAndBlocksTheMenuWhileUp) {
  LaunchToMenu();
  // A delay of zero is still given one frame before the screen is checked.
  MyAdsManager::ShowInsertAd(MyAdID::LeavingRoom, 0);
  game.Frames(1);
  ASSERT_TRUE(Shown("PartnerInterstitial"));
  // The play button under the dimmer takes no press.
  game.Tap("PlayButton");
  // This check alone would not show that the press was blocked, since play without consent is
  // refused anyway. The missing dialog below shows it.
  EXPECT_FALSE(World::gameStarted);
  EXPECT_EQ(game.Find("PartnerDialog"), nullptr) << "the refused play would have opened the consent dialog";

  game.Tap("PartnerInterstitial/Close");
  game.Frames(1);
  EXPECT_EQ(game.Find("PartnerInterstitial"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("Interstitial closed"));
}

TEST_F(PartnerOverlayTest, InterstitialIsSkippedWhenAnotherAdvertisementIsUpWhenItsTimeComes) {
  struct Case {
    const char* name;
    bool videoUp;  // else an interstitial
  };
  // Each case launches a game of its own, so no advertisement is left over from the case before.
  // The fixture's game is not launched in this test.
  for (const Case& c : {Case{"video", true}, Case{"interstitial", false}}) {
    SCOPED_TRACE(c.name);
    GameHarness local;
    local.UsePlaceholderAds();
    local.Launch();
    local.RunToMenu();
    if (c.videoUp)
      MyAdsManager::ShowAVideo(MyAdID::BonusCoins, [] {});
    else
      MyAdsManager::ShowInsertAd(MyAdID::PlayPressed, 0);
    local.Frames(1);
    ASSERT_TRUE(MyAdsManager::IsShowing());
    // Cleared once the first advertisement is up, so the searches below see only what is logged
    // from here on.
    eng::Log::ClearHistory();

    // Comes due at 0.2 s, inside the 0.3 s that follow, while the first advertisement is still on
    // screen.
    MyAdsManager::ShowInsertAd(MyAdID::EggHatched, 0.2f);
    local.Seconds(0.3);
    EXPECT_TRUE(eng::Log::Contains("Interstitial 169 skipped: an advertisement is already showing"));
    EXPECT_FALSE(eng::Log::Contains("Interstitial 169 shown"));
    EXPECT_EQ(PartnerOverlay::Get().pendingInterstitials(), 0u) << "dropped, not kept for later";
    local.Seconds(6);  // the first advertisement ends by itself
    EXPECT_FALSE(MyAdsManager::IsShowing());
    EXPECT_FALSE(eng::Log::Contains("Interstitial 169 shown"));
  }
}

// --- Rewarded videos -----------------------------------------------------------------------------

TEST_F(PartnerOverlayTest, VideoWatchedToTheEndRewardsOnceOnALaterFrameOnTheMainThread) {
  LaunchToMenu();
  const float length = PartnerSettings::Get().rewardedVideoSeconds;
  // The steps below need this minimum: the test advances 2.5 s and then length - 2.55 s, which
  // must be positive. At 3 s the countdown after the first step is ceil(0.5) = 1.
  ASSERT_GE(length, 3.0f);
  int rewards = 0;
  std::thread::id rewardThread;
  MyAdsManager::ShowAVideo(MyAdID::CowEgg, [&] {
    ++rewards;
    rewardThread = std::this_thread::get_id();
  });
  EXPECT_TRUE(eng::Log::Contains("ShowAVideo: 55"));
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Shown("PartnerVideo/Close"));
  // The countdown rounds up. With a length of 5 it starts at 5 and after 2.5 s reads ceil(2.5) =
  // 3, so it does not show 0 while time remains.
  EXPECT_EQ(TextOf("PartnerVideo/Countdown"), "Reward in " + std::to_string(static_cast<int>(std::ceil(length))));
  game.Seconds(2.5);
  EXPECT_EQ(TextOf("PartnerVideo/Countdown"), "Reward in " + std::to_string(static_cast<int>(std::ceil(length - 2.5))));
  // Stops at length - 0.05 s in total; the 0.1 s step further down crosses the end to length +
  // 0.05 s.
  game.Seconds(length - 2.5 - 0.05);
  EXPECT_EQ(rewards, 0) << "not before the end";
  EXPECT_TRUE(MyAdsManager::IsShowing());
  game.Seconds(0.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardThread, std::this_thread::get_id());
  game.Frames(2);
  EXPECT_EQ(game.Find("PartnerVideo"), nullptr);
  // Another full length passes, so a timer that started over would reward a second time.
  game.Seconds(length);
  EXPECT_EQ(rewards, 1);
}

TEST_F(PartnerOverlayTest, ZeroLengthVideoStillRewardsOnTheNextFrameNotInsideTheCall) {
  LaunchToMenu(R"({"rewardedVideoSeconds": 0})");
  int rewards = 0;
  MyAdsManager::ShowAVideo(MyAdID::PostcardCoins, [&] { ++rewards; });
  // Read before any frame has run: even with no time to wait, the callback must not fire inside
  // ShowAVideo.
  EXPECT_EQ(rewards, 0);
  game.Frames(1);
  EXPECT_EQ(rewards, 1);
  game.Frames(3);
  EXPECT_EQ(rewards, 1);
}

TEST_F(PartnerOverlayTest, VideoClosedEarlyNeverRewards) {
  LaunchToMenu();
  int rewards = 0;
  MyAdsManager::ShowAVideo(MyAdID::HorseEgg, [&] { ++rewards; });
  game.Seconds(1);
  game.Tap("PartnerVideo/Close");
  game.Frames(1);
  EXPECT_EQ(game.Find("PartnerVideo"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("Video 57 closed before the end, no reward"));
  // Runs past the moment the video would have ended, so a timer that survived the close would be
  // noticed.
  game.Seconds(PartnerSettings::Get().rewardedVideoSeconds + 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(PartnerOverlayTest, SecondVideoWhileOneIsUpIsIgnoredAndOnlyTheFirstRewards) {
  LaunchToMenu();
  int first = 0, second = 0;
  MyAdsManager::ShowAVideo(MyAdID::ElephantEgg, [&] { ++first; });
  game.Seconds(1);
  // The refused call loses its callback too. The label below still names the first video, so the
  // one on screen is not replaced.
  MyAdsManager::ShowAVideo(MyAdID::CowEgg, [&] { ++second; });
  EXPECT_TRUE(eng::Log::Contains("ShowAVideo: 55 ignored, a video is already showing"));
  EXPECT_EQ(TextOf("PartnerVideo/Label"), "Video 56");
  // Long enough for two whole videos, so a second one that had been queued instead of dropped
  // would have rewarded by now.
  game.Seconds(PartnerSettings::Get().rewardedVideoSeconds * 2 + 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// --- Menu panel and SDK commands -------------------------------------------------------------------

TEST_F(PartnerOverlayTest, PanelShowsAndHidesWithoutCoveringAnyMenuControl) {
  LaunchToMenu();
  PanelAdController* panel = World::instance->panelAd.Get();
  ASSERT_NE(panel, nullptr);
  // Hidden first, so the test does not depend on how the panel starts.
  panel->Hide();
  EXPECT_FALSE(panel->shown());
  EXPECT_FALSE(Shown("PanelAd"));
  panel->Show();
  EXPECT_TRUE(panel->shown());
  ASSERT_TRUE(Shown("PanelAd/Badge/Label"));
  EXPECT_EQ(TextOf("PanelAd/Badge/Label"), "Ad");

  // Taken while the panel is shown, so the comparison uses the area it has on screen.
  const eng::Rect p = eng::RectTransform::ScreenRectOf(*game.Find("PanelAd"));
  for (const char* name : {"PlayButton", "ToggleMusic", "ToggleSFX", "ToggleAbout", "ToggleAbout/Label",
                           "AboutButton", "FeaturedButton", "YoutubeButton"}) {
    eng::GameObject* o = game.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const eng::Rect r = eng::RectTransform::ScreenRectOf(*o);
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so a shared
    // edge does not count: a panel spanning 0 to 100 and a button starting at 100 pass.
    const bool overlap = r.x < p.x + p.w && p.x < r.x + r.w && r.y < p.y + p.h && p.y < r.y + r.h;
    EXPECT_FALSE(overlap) << "the panel covers " << name;
  }
  // The video-channel link beside it still takes its tap (and a grown-up passes the gate).
  game.Tap("YoutubeButton");
  game.PassParentalGate();
  ASSERT_FALSE(eng::Backend::OpenedUrls().empty());
  EXPECT_EQ(eng::Backend::OpenedUrls().back(), PartnerSettings::Get().videoChannelUrl);
  panel->Hide();
  EXPECT_FALSE(Shown("PanelAd"));
}

TEST_F(PartnerOverlayTest, AboutAndFeaturedButtonsOpenTheConfiguredAddresses) {
  LaunchToMenu(R"({"aboutUrl": "https://about.test/pelkin", "featuredUrl": "https://featured.test/more"})");
  game.Tap("AboutButton");
  game.PassParentalGate();
  game.Tap("FeaturedButton");
  game.PassParentalGate();
  // Comparing the whole list fixes the order as well as the number: one address for each tap.
  EXPECT_EQ(eng::Backend::OpenedUrls(),
            (std::vector<std::string>{"https://about.test/pelkin", "https://featured.test/more"}));
  EXPECT_TRUE(eng::Log::Contains("CallSdk: 911"));
  EXPECT_TRUE(eng::Log::Contains("CallSdk: 902"));
}

TEST_F(PartnerOverlayTest, AConfiguredAddressThatIsNoWebAddressIsNeverOpened) {
  LaunchToMenu(R"({"aboutUrl": "file:///etc/passwd", "featuredUrl": ""})");
  // The two settings fail in different ways: the file address is refused by its kind, while the
  // featured page is logged as having no address set. Neither tap is followed by the parental
  // gate.
  game.Tap("AboutButton");
  game.Tap("FeaturedButton");
  EXPECT_TRUE(eng::Backend::OpenedUrls().empty());
  EXPECT_TRUE(eng::Log::Contains("OpenURL refused, not a web address: \"file:///etc/passwd\""));
  EXPECT_TRUE(eng::Log::Contains("CallSdk: no address is set for the featured page"));
}

TEST_F(PartnerOverlayTest, PlayReportsItsLabelAndAsksForTheInterstitialTwoSecondsLater) {
  LaunchToMenu();
  // Consent comes first, since without it the play button is refused and brings up the consent
  // dialog.
  game.Tap("ToggleAbout");
  game.Tap("PlayButton");
  ASSERT_FALSE(MyAdsManager::Reports().empty());
  const PartnerReport& r = MyAdsManager::Reports().back();
  EXPECT_EQ(r.label, "开始养成");
  EXPECT_EQ(r.text1 + r.text2 + r.text3 + r.text4, "");
  EXPECT_TRUE(eng::Log::Contains("ReportData: 开始养成"));
  // The two steps bracket the two seconds: nothing at 1.9 s, shown at 2.05 s.
  game.Seconds(1.9);
  EXPECT_EQ(game.Find("PartnerInterstitial"), nullptr);
  game.Seconds(0.15);
  EXPECT_TRUE(Shown("PartnerInterstitial"));
  EXPECT_EQ(TextOf("PartnerInterstitial/Label"), "Ad 118");
}

}  // namespace
}  // namespace Pelkin
