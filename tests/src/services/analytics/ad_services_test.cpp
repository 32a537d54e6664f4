// The ad facade reading a served configuration, and the ad-event tracker behind the consent.
#include "src/services/analytics/ad_services.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/kids_ad_network_wrapper.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/app_config.h"
#include "tests/harness/loopback_server.h"
#include "tests/harness/services_fixture.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::LoopbackServer;

// Runs one session against a loopback server that hands out the configuration and also records
// tracker calls. The test first patches a stock document, then launches the game, lets the facade
// build its ad services from what arrives, and drives the resulting wrapper's callbacks by hand.
// Those callbacks are tried before and after consent, so the tracker's silence and its two
// requests come from the same wrapper. The routes, the settings and the launch must come in that
// order, since the game asks for its configuration as soon as its frames run.
TEST(AdServicesTest, TheFacadeSetsUpTheChildrensNetworkAndTracksOnlyAfterConsent) {
  LoopbackServer server;
  nlohmann::json doc = nlohmann::json::parse(test::ConfigDocument("ads", false));
  doc["settings"]["next_ad_delay"] = 100;
  doc["settings"]["forced_video_ad_interval"] = 700;
  doc["settings"]["ad_tracker_enabled"] = true;
  doc["settings"]["ad_tracker_link"] = server.Url("/track");
  doc["settings"]["ad_priorities"] = {{{"type", "video"}, {"ad_networks", {2}}}, {{"type", "video"}, {"ad_networks", {4, 1}}}};
  doc["ad_networks"] = {
      {{"ad_network_id", 4}, {"title", "KidsNet"}, {"settings", {{"enabled", true}, {"key1", "dev"}, {"key2", "tok"}}}},
      {{"ad_network_id", 2}, {"title", "Unknown"}, {"settings", {{"enabled", true}}}},
      {{"ad_network_id", 5}, {"title", "Off"}, {"settings", {{"enabled", false}}}}};
  // Serialised once, after the last change to doc. The handler keeps its own copy, because it runs
  // on the server's thread.
  const std::string text = doc.dump();
  server.server().Get("/c/com.pelkin.app.pets.free.android.json",
                      [text](const httplib::Request&, httplib::Response& r) { r.set_content(text, "application/json"); });
  server.server().Get("/track", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
  server.Start();

  GameHarness game;
  test::WriteServicesSettings(game, {server.Url("/c/")}, "http://127.0.0.1:9/collect");
  game.Launch();
  game.Frames(1);
  // One frame has started the services but no document has arrived. ShowAd answers true in this
  // state even with a null callback, whereas CanShowAd is false once loading is over.
  EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
  EXPECT_TRUE(AdServices::ShowAd("start", nullptr)) << "waiting for the configuration, as later";
  ASSERT_TRUE(test::RunUntilServed(game, [] { return AppConfig::state == AppConfig::STATE_LOADED; }));
  game.Frames(1);
  EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED);
  EXPECT_EQ(AdServices::next_ad_delay, 100);
  EXPECT_EQ(AdServices::forced_location_delay, 700);
  EXPECT_NEAR(AdServices::forced_ads_timeout, 40, 0.1);
  EXPECT_EQ(AdServices::ad_priorities["video"], (std::vector<int>{4, 1})) << "a later entry of a type replaces";
  EXPECT_FALSE(AdServices::CanShowAd("start"));
  // Three networks are listed and one service results: 4 is enabled and gets a wrapper, 2 is
  // enabled but gets none, 5 is switched off.
  ASSERT_EQ(AdServices::services.size(), 1u);
  auto* kids = dynamic_cast<KidsAdNetworkWrapper*>(AdServices::services[0].get());
  ASSERT_NE(kids, nullptr);
  EXPECT_EQ(kids->dev_id, "dev");
  EXPECT_EQ(kids->token, "tok");
  EXPECT_EQ(kids->state, AdService::STATE_ENABLED);

  kids->OnInterstitialOpened();
  EXPECT_FALSE(eng::Log::Contains("StatsTracker: ")) << "nothing leaves before consent";

  PrivacyConsent::Give();
  // These three callbacks play a rewarded video from start to close and must yield exactly two
  // calls. The interstitial opened before consent is not sent later either, or the count below
  // would be three.
  kids->OnRewardedVideoStarted();
  kids->OnRewardedDone();
  kids->OnRewardedClosed();
  EXPECT_TRUE(kids->ad_completed);
  EXPECT_EQ(SavedData::GetInt("total_ads_finished", 0), 1);
  // The server records the configuration request too, so tracker calls are picked out by path.
  auto tracked = [&server] {
    std::vector<std::string> out;
    for (const std::string& target : server.Targets())
      if (target.starts_with("/track")) out.push_back(target);
    return out;
  };
  ASSERT_TRUE(test::RunUntilServed(game, [&] { return tracked().size() >= 2; }));
  std::vector<std::string> t = tracked();
  // After sorting, "action=finished" comes before "action=show", which fixes t[0] and t[1]
  // whatever the order of arrival.
  std::sort(t.begin(), t.end());  // the two calls travel side by side
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "/track?action=show&ad_network=KidsNet&ad_type=video&platform=android"
                  "&bundle_id=com.pelkin.app.pets.free&app_version=1.0.0");
  EXPECT_EQ(t[0].rfind("/track?action=finished&ad_network=KidsNet&ad_type=video&", 0), 0u) << t[0];
}

}  // namespace
}  // namespace Pelkin
