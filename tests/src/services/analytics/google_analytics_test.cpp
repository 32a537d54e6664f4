// Analytics hits as the collector receives them, the queue before the configuration and before
// the player's consent, once-only events and play-time milestones.
#include "src/services/analytics/google_analytics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/app_config.h"
#include "tests/harness/loopback_server.h"
#include "tests/harness/services_fixture.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::LoopbackServer;

// Follows analytics hits from the tracking call to the collector, looking at them in three places:
// the log lines written on sending, the in-memory record of events, and the requests a loopback
// server received. A hit leaves once both the configuration is loaded and consent is given; until
// then it sits in url_stack. Some tests therefore load a configuration from the server, while
// others call InitData themselves to choose the moment. Simulated time drives the waiting times
// and play-time milestones, and relaunching the game shows what the saved data carries over.
const std::string kDocName = "com.pelkin.app.pets.free.android.json";

// Reads the log history, so it sees hits that were sent, not those still queued, and shows them
// before URL encoding. An empty argument matches every tracking line.
std::vector<std::string> TrackingLines(std::string_view containing) {
  std::vector<std::string> out;
  for (const std::string& line : eng::Log::History())
    if (line.find("Tracking: ") != std::string::npos && line.find(containing) != std::string::npos) out.push_back(line);
  return out;
}

// Counts in the record kept by GoogleAnalytics rather than in the log, so events count even when
// they are still queued or consent is missing. With an empty action the category alone decides.
size_t EventsNamed(const std::string& category, const std::string& action = "") {
  const auto& r = GoogleAnalytics::Recorded();
  return std::count_if(r.begin(), r.end(), [&](const AnalyticsRecord& a) {
    return a.type == "event" && a.category == category && (action.empty() || a.action == action);
  });
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both routes are registered before Start. The `true` puts an A/B test into the document,
    // which is where xid=7 and xvar=3 in the hits come from.
    server.server().Get("/c/" + kDocName, [](const httplib::Request&, httplib::Response& r) {
      r.set_content(test::ConfigDocument("ga", true), "application/json");
    });
    server.server().Get("/collect", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "image/gif"); });
    server.Start();
  }
  // Targets arrive as the server saw them, percent-encoded and with the query. The question mark
  // keeps hits apart from the configuration request.
  std::vector<std::string> Hits() {
    std::vector<std::string> hits;
    for (const std::string& t : server.Targets())
      if (t.starts_with("/collect?")) hits.push_back(t);
    return hits;
  }
  LoopbackServer server;
  // Declared after the server, so it is destroyed first and the game never outlives the server it
  // talks to.
  GameHarness game;
};

TEST_F(AnalyticsTest, HitsWaitForConsentThenReachTheCollectorWithTheirParameters) {
  test::WriteServicesSettings(game, {server.Url("/c/")}, server.Url("/collect"));
  game.Launch();
  game.RunToMenu();
  // The configuration is in and analytics is enabled, so from here consent is the one thing
  // holding the queue back.
  ASSERT_TRUE(test::RunUntilServed(game, [] { return GoogleAnalytics::state == GoogleAnalytics::STATE_ENABLED; }));
  game.Seconds(1);
  EXPECT_FALSE(PrivacyConsent::Given());
  EXPECT_TRUE(TrackingLines("").empty()) << "nothing leaves before the player agrees";
  EXPECT_FALSE(GoogleAnalytics::url_stack.empty());

  game.EnterRoom();  // ticks the consent box and presses play
  ASSERT_TRUE(PrivacyConsent::Given());
  ASSERT_TRUE(test::RunUntilServed(game, [this] { return Hits().size() >= 3; }));
  EXPECT_TRUE(GoogleAnalytics::url_stack.empty());
  // The loader screen was tracked before consent, so its hit went through the queue and carries a
  // waiting time in qt. The event tracked further down goes straight out and has none.
  const std::vector<std::string> loader = TrackingLines("cd=Loader");
  ASSERT_EQ(loader.size(), 1u);
  EXPECT_NE(loader[0].find("tid=UA-TEST&t=screenview&cid="), std::string::npos) << loader[0];
  EXPECT_NE(loader[0].find("&av=1.0.0&"), std::string::npos) << "the version placeholder is replaced";
  EXPECT_NE(loader[0].find("&qt="), std::string::npos);
  EXPECT_NE(loader[0].find("&xid=7&xvar=3"), std::string::npos) << "the A/B test travels with the hit";

  // Taken before the event is tracked; otherwise a quick delivery could already be included and
  // the wait below would never see the count rise.
  const size_t before = Hits().size();
  GoogleAnalytics::TrackEvent("Pet Purchased", "7", "", GoogleAnalytics::NO_VALUE);
  const std::vector<std::string> pet = TrackingLines("ec=Pet Purchased");
  ASSERT_EQ(pet.size(), 1u);
  // Nothing stands between ea and sr: an empty label and NO_VALUE add no parameters. The log holds
  // the raw space, while the request carries it as %20.
  EXPECT_NE(pet[0].find("&ec=Pet Purchased&ea=7&sr=1920x1080&vp=1920x1080&xid=7&xvar=3"), std::string::npos) << pet[0];
  EXPECT_EQ(pet[0].find("&qt="), std::string::npos) << "sent at once";
  ASSERT_TRUE(test::RunUntilServed(game, [&] { return Hits().size() > before; }));
  const std::string sent = Hits().back();
  EXPECT_NE(sent.find("&ec=Pet%20Purchased&ea=7&sr="), std::string::npos) << sent;
}

TEST_F(AnalyticsTest, AHitQueuedTwoAndAHalfSecondsBeforeTheConfigurationWaitedAbout2500Ms) {
  game.Launch();  // the configuration hosts are closed: it never loads by itself
  game.Frames(2);
  // Consent comes first, so the missing configuration is the only reason the hit has to wait.
  PrivacyConsent::Give();
  GoogleAnalytics::TrackEvent("Queued", "", "", GoogleAnalytics::NO_VALUE);
  // One frame is held back because the sending happens in the frame after InitData. 2.5 s less dt,
  // plus that frame's dt, makes 2500 ms, and the bounds allow 20 ms either way.
  game.Seconds(2.5 - game.options.dt);
  ASSERT_TRUE(AppConfig::InitData(test::ConfigDocument("late", false)));
  game.Frames(1);
  const std::vector<std::string> lines = TrackingLines("ec=Queued");
  ASSERT_EQ(lines.size(), 1u);
  const size_t at = lines[0].find("&qt=");
  ASSERT_NE(at, std::string::npos);
  // Skips the four characters of "&qt="; stoi then stops at the first character that is not a
  // digit.
  const int qt = std::stoi(lines[0].substr(at + 4));
  EXPECT_GE(qt, 2480);
  EXPECT_LE(qt, 2520);
}

TEST_F(AnalyticsTest, TheQueueKeepsTheNewest500AndSaysOnceThatItDropped) {
  game.Launch();
  game.Frames(2);
  // Launching has already queued hits of its own. Without clearing them the drop count would
  // exceed 100 and the front of the queue would be a different event.
  GoogleAnalytics::url_stack.clear();
  eng::Log::ClearHistory();
  // 600 events into 500 places push out E0 to E99, so E100 is the oldest left and E599 the newest.
  for (int i = 0; i < 600; ++i) GoogleAnalytics::TrackEvent("E" + std::to_string(i), "", "", GoogleAnalytics::NO_VALUE);
  ASSERT_EQ(GoogleAnalytics::url_stack.size(), GoogleAnalytics::kMaxQueuedHits);
  EXPECT_EQ(GoogleAnalytics::dropped_hits, 100u);
  EXPECT_NE(GoogleAnalytics::url_stack.front().url.find("ec=E100&"), std::string::npos);
  EXPECT_NE(GoogleAnalytics::url_stack.back().url.find("ec=E599&"), std::string::npos);
  EXPECT_EQ(eng::Log::Count("Analytics queue is full"), 1u);

  // Once they may go, they leave oldest first, a few a frame, and the number dropped is told once.
  PrivacyConsent::Give();
  ASSERT_TRUE(AppConfig::InitData(test::ConfigDocument("queue", false)));
  game.Frames(1);
  // The first frame after loading sends one batch and no more, which spreads a long queue over
  // several frames.
  EXPECT_EQ(GoogleAnalytics::url_stack.size(), GoogleAnalytics::kMaxQueuedHits - GoogleAnalytics::kHitsSentPerFrame);
  // With the frame above that makes 31 frames for 500 hits, so kHitsSentPerFrame must be at least
  // 17 for the queue to be empty here.
  game.Frames(30);
  EXPECT_TRUE(GoogleAnalytics::url_stack.empty());
  // Matches each of the numbered events by their shared first letter; another sent category
  // beginning with E would upset the count of 500.
  const std::vector<std::string> sent = TrackingLines("ec=E");
  ASSERT_EQ(sent.size(), 500u);
  EXPECT_NE(sent.front().find("ec=E100&"), std::string::npos);
  EXPECT_NE(sent.back().find("ec=E599&"), std::string::npos);
  EXPECT_EQ(eng::Log::Count("Analytics: 100 queued hits were dropped (queue full)"), 1u);
}

TEST_F(AnalyticsTest, PlayTimeMilestonesComeEveryFiveMinutesAndResumeAfterARestart) {
  game.Launch();
  game.Frames(2);
  // 720 seconds lies past the 5 and 10 minute marks and short of 15. Both passed marks must be
  // reported even though play time jumped over them in one go.
  SavedData::total_play_time = 12 * 60;
  game.Frames(3);
  EXPECT_EQ(EventsNamed("Played for 5 minutes"), 1u);
  EXPECT_EQ(EventsNamed("Played for 10 minutes"), 1u);
  EXPECT_EQ(EventsNamed("Played for 15 minutes"), 0u);

  game.Relaunch();
  // The saved play time is still beyond 10 minutes. With the record emptied, a milestone repeated
  // after the restart would show up in the next count.
  GoogleAnalytics::ClearRecorded();
  game.Frames(3);
  EXPECT_EQ(EventsNamed("Played for 10 minutes"), 0u) << "passed before this launch";
  // Exactly 900 seconds, so reaching the mark is enough to report it.
  SavedData::total_play_time = 15 * 60;
  game.Frames(2);
  EXPECT_EQ(EventsNamed("Played for 15 minutes"), 1u);
}

TEST_F(AnalyticsTest, AOnceOnlyEventIsSentOncePerSavedGame) {
  game.Launch();
  game.Frames(2);
  // The first argument is the key under which the saved data remembers the event, as "tracked
  // FirstPet"; the second becomes the action, under the category "First Time".
  for (int i = 0; i < 3; ++i) AnalyticsWrapper::TrackEventOnce("FirstPet", "First Pet", "", GoogleAnalytics::NO_VALUE);
  EXPECT_EQ(EventsNamed("First Time", "First Pet"), 1u);
  EXPECT_EQ(SavedData::GetInt("tracked FirstPet", 0), 1);
  game.Relaunch();
  AnalyticsWrapper::TrackEventOnce("FirstPet", "First Pet", "", GoogleAnalytics::NO_VALUE);
  // Zero without a ClearRecorded call: the record did not survive the relaunch, and the saved mark
  // kept the event from being recorded again.
  EXPECT_EQ(EventsNamed("First Time", "First Pet"), 0u);
}

}  // namespace
}  // namespace Pelkin
