/*
 * Builds hit URLs from page views and events, then sends or queues them. TrackPageview and
 * TrackEvent record the call and hand their parameters to SendData, which chooses CallURL or
 * Enqueue. Tick ages the queue, settles the state once the configuration is loaded, and lets
 * SendQueue drain it after consent. Init must run before the tracking calls, because in
 * STATE_DISABLED a call is recorded but builds no hit.
 */
#include "src/services/analytics/google_analytics.h"

#include <cstdint>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/http_client.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/ab_testing.h"
#include "src/services/config/app_config.h"
#include "src/services/config/application_info.h"
#include "src/services/config/services_settings.h"

namespace Pelkin {
namespace {
std::vector<AnalyticsRecord> g_recorded;
// The reference resolution until the application reports its screen.
int g_screenWidth = 1920;
int g_screenHeight = 1080;

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // pos moves past the inserted text, so a replacement that contains the pattern is not replaced
  // again. An empty pattern would match forever.
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
  return s;
}

// A hit's answer is never read: a short time cap and a small body are enough.
constexpr double kHitTimeoutSeconds = 15;
constexpr size_t kHitMaxAnswerBytes = 64u << 10;

// Stream output drops trailing zeros: 0.25 is logged as 0.25, where std::to_string would give
// 0.250000.
std::string FormatAmount(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}
}  // namespace

void GoogleAnalytics::Init() {
  // A stored 0 keeps this installation out on later launches too, because Tick returns early in
  // STATE_SKIPPED and never decides again.
  state = SavedData::GetInt("google_analytics_tracking", 1) == 1 ? STATE_INITIALIZING : STATE_SKIPPED;
  time_from_last_call = 0;
}

void GoogleAnalytics::Tick() {
  const double dt = eng::Time::deltaTime;
  time_from_last_call += dt;
  if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
  // Waiting time is kept in milliseconds, the unit of "&qt=", while deltaTime is in seconds.
  for (URLStackItem& item : url_stack) item.time += dt * 1000.0;
  if (state == STATE_INITIALIZING) {
    if (AppConfig::state != AppConfig::STATE_LOADED) return;
    const AppConfigSettings& settings = AppConfig::settings;
    // The draw is made only on the first run: with ga_track_amount 0.25, a draw of 0.2 tracks and
    // 0.3 does not. Later runs get here only if Init found 1 or no stored value, so they go on
    // tracking.
    const bool tracking = !SavedData::first_run || eng::Random::Value01() < settings.ga_track_amount;
    SavedData::SetInt("google_analytics_tracking", tracking ? 1 : 0);
    eng::Log::Info(std::string("GA tracking enabled: ") + (tracking ? "true" : "false") +
                   ", track_amount: " + FormatAmount(settings.ga_track_amount));
    if (!tracking) {
      state = STATE_SKIPPED;
      url_stack.clear();
      return;
    }
    if (settings.ga_id.empty()) {
      state = STATE_DISABLED;
      url_stack.clear();  // never sent without a tracking id
      return;
    }
    ga_id = settings.ga_id;
    state = STATE_ENABLED;
  }
  // Without consent the queue stays and keeps ageing. Hits queued before the configuration came
  // can leave in the same frame that enables tracking.
  if (!url_stack.empty() && PrivacyConsent::Given()) SendQueue();
}

void GoogleAnalytics::SendQueue() {
  if (dropped_hits > 0)
    eng::Log::Warning("Analytics: " + std::to_string(dropped_hits) + " queued hits were dropped (queue full)");
  dropped_hits = 0;
  // With no new hits, 50 queued ones leave as 20, 20 and 10 over three frames.
  for (size_t n = 0; n < kHitsSentPerFrame && !url_stack.empty(); ++n) {
    URLStackItem item = std::move(url_stack.front());
    url_stack.pop_front();
    // Hits built before the configuration was read still carry the placeholders; in later ones
    // these replacements find nothing.
    std::string url = ReplaceAll(std::move(item.url), GA_ID_PLACEHOLDER, ga_id);
    url = ReplaceAll(std::move(url), APP_VERSION_PLACEHOLDER, ApplicationInfo::kVersion);
    url += "&qt=" + std::to_string(static_cast<int64_t>(item.time));
    CallURL(std::move(url));
  }
}

void GoogleAnalytics::Enqueue(std::string url) {
  // The 501st waiting hit pushes out the oldest. Only the first drop since the last SendQueue is
  // logged here, so a long wait does not flood the log; SendQueue reports the total.
  if (url_stack.size() >= kMaxQueuedHits) {
    if (dropped_hits == 0)
      eng::Log::Warning("Analytics queue is full (" + std::to_string(kMaxQueuedHits) + " hits): the oldest are dropped");
    url_stack.pop_front();
    ++dropped_hits;
  }
  url_stack.push_back({std::move(url), 0});
}

void GoogleAnalytics::TrackPageview(std::string_view page) {
  // Recorded before the state check, so the list also shows calls that are never sent.
  Record({"screenview", std::string(page), "", "", "", NO_VALUE});
  if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
  std::string parameters = "cd=" + std::string(page) + "&an=app&av=";
  parameters += state == STATE_ENABLED ? ApplicationInfo::kVersion : APP_VERSION_PLACEHOLDER;
  SendData("screenview", parameters);
}

void GoogleAnalytics::TrackEvent(std::string_view category, std::string_view action, std::string_view label,
                                 int value) {
  Record({"event", "", std::string(category), std::string(action), std::string(label), value});
  if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
  std::string parameters = "ec=" + std::string(category);
  if (!action.empty()) parameters += "&ea=" + std::string(action);
  if (!label.empty()) parameters += "&el=" + std::string(label);
  // Zero is a real value and goes out as "&ev=0".
  if (value != NO_VALUE) parameters += "&ev=" + std::to_string(value);
  SendData("event", parameters);
}

void GoogleAnalytics::SendData(std::string_view type, const std::string& parameters) {
  const std::string size = std::to_string(g_screenWidth) + "x" + std::to_string(g_screenHeight);
  // Until Tick reads the configuration, ga_id is the placeholder, which SendQueue replaces later.
  // A missing player id leaves "&cid=" empty.
  std::string url = ServicesSettings::Get().analyticsEndpoint + "?v=1&ds=app&tid=" + ga_id + "&t=" + std::string(type) +
                    "&cid=" + SavedData::player_id.value_or(std::string()) + "&" + parameters + "&sr=" + size +
                    "&vp=" + size;
  // Sent at once only when nothing older waits, so hits leave in the order they were made.
  if (state == STATE_ENABLED && url_stack.empty() && PrivacyConsent::Given())
    CallURL(std::move(url));
  else
    Enqueue(std::move(url));
}

void GoogleAnalytics::CallURL(std::string url) {
  // The test ids are added at sending, so a queued hit carries the test state of that moment, not
  // of when it was made.
  if (ABTesting::state == ABTesting::STATE_ENABLED)
    url += "&xid=" + std::to_string(ABTesting::test_id) + "&xvar=" + std::to_string(ABTesting::variant_id);
  eng::Log::Info("Tracking: " + url);
  eng::HttpClient::Send(url, {kHitTimeoutSeconds, kHitMaxAnswerBytes});
  // FrameRateTracker reads this to find a quiet spell; a hit that is only queued does not reset
  // it.
  time_from_last_call = 0;
}

void GoogleAnalytics::SetScreenSize(int width, int height) {
  g_screenWidth = width;
  g_screenHeight = height;
}

void GoogleAnalytics::Record(AnalyticsRecord record) {
  // Removing the oldest 1024 of 4096 at once avoids shifting the whole vector on each later call.
  if (g_recorded.size() >= kMaxRecorded) g_recorded.erase(g_recorded.begin(), g_recorded.begin() + kMaxRecorded / 4);
  g_recorded.push_back(std::move(record));
}

// The reference is to the live list, so later tracking calls change it and can invalidate
// iterators into it.
const std::vector<AnalyticsRecord>& GoogleAnalytics::Recorded() { return g_recorded; }
void GoogleAnalytics::ClearRecorded() { g_recorded.clear(); }

void GoogleAnalytics::ResetForTests() {
  state = STATE_DISABLED;
  ga_id = std::string(GA_ID_PLACEHOLDER);
  url_stack.clear();
  dropped_hits = 0;
  time_from_last_call = 0;
  g_screenWidth = 1920;
  g_screenHeight = 1080;
  g_recorded.clear();
}

}  // namespace Pelkin
