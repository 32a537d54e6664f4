#pragma once
// Web analytics: page views and events as Measurement Protocol hits with the store's player id as
// the client id. Until the remote configuration names the tracking id, hits wait in url_stack with
// placeholders for the id and the version; then they go out with their waiting time ("&qt="), or
// are dropped when this installation does not track. Hits also wait, tracking id or not, until the
// player has agreed to the privacy policy (PrivacyConsent). The queue keeps the newest
// kMaxQueuedHits; older ones are dropped and counted. A queue that may go is sent
// kHitsSentPerFrame hits a frame, each with its waiting time up to its own sending. Sent hits go to the engine's HTTP worker,
// which nobody waits on. Static; Init after the store, Tick every frame.
#include <climits>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "src/services/analytics/analytics_record.h"
#include "src/services/analytics/url_stack_item.h"

namespace Pelkin {

class GoogleAnalytics {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_INITIALIZING = 1;
  static constexpr int STATE_ENABLED = 2;
  static constexpr int STATE_SKIPPED = 3;
  // An event value equal to this means the event has no value.
  static constexpr int NO_VALUE = INT_MIN;

  static constexpr std::string_view GA_ID_PLACEHOLDER = "*ga_id*";
  static constexpr std::string_view APP_VERSION_PLACEHOLDER = "*app_version*";

  static constexpr size_t kMaxQueuedHits = 500;
  // Queued hits sent per frame once they may go, oldest first, so that a long queue costs a
  // frame little (500 hits leave within half a second).
  static constexpr size_t kHitsSentPerFrame = 20;

  static inline int state = STATE_DISABLED;
  static inline std::string ga_id{GA_ID_PLACEHOLDER};
  static inline std::deque<URLStackItem> url_stack;
  static inline double time_from_last_call = 0;  // seconds since the last hit was sent
  static inline size_t dropped_hits = 0;         // queued hits dropped because the queue was full

  // STATE_INITIALIZING when this installation tracks (stored "google_analytics_tracking", default
  // 1), else STATE_SKIPPED.
  static void Init();
  // Counts the time since the last hit and the waiting time of queued hits; once the configuration
  // is loaded decides whether to track and drops the queue or, once consent is given, sends it.
  static void Tick();
  static void TrackPageview(std::string_view page);
  // Empty action or label are left out; value NO_VALUE is left out.
  static void TrackEvent(std::string_view category, std::string_view action, std::string_view label, int value);

  // The screen size reported with every hit ("&sr=" and "&vp="), in pixels.
  static void SetScreenSize(int width, int height);

  // Every page view and event asked for, oldest first (the last kMaxRecorded).
  static const std::vector<AnalyticsRecord>& Recorded();
  static void ClearRecorded();
  static constexpr size_t kMaxRecorded = 4096;

  static void ResetForTests();

 private:
  static void SendData(std::string_view type, const std::string& parameters);
  static void CallURL(std::string url);
  static void Enqueue(std::string url);
  static void SendQueue();
  static void Record(AnalyticsRecord record);
};

}  // namespace Pelkin
