/*
 * Turns total play time into milestone events and passes first-time events on to GoogleAnalytics.
 * Start claims the shared instance_ and sets the milestone baseline, Update works only for the
 * holder of instance_, and OnDestroy releases it. TrackEventOnce relies on the store alone, so it
 * needs no instance.
 */
#include "src/services/analytics/analytics_wrapper.h"

#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {
namespace {
int TotalPlayMinutes() { return static_cast<int>(SavedData::total_play_time / 60.0); }
}  // namespace

void AnalyticsWrapper::DescribeFields(eng::FieldSink& out) const {
  out.Add("last_minutes_tracked", last_minutes_tracked);
}

void AnalyticsWrapper::Start() {
  if (AnalyticsWrapper* other = instance_.Get(); other && other != this) {
    eng::GameObject::Destroy(this);
    return;
  }
  instance_ = this;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  // Milestones already passed in earlier launches are not sent again.
  last_minutes_tracked = TotalPlayMinutes() / MINUTES_TRACK_INTERVAL * MINUTES_TRACK_INTERVAL;
}

void AnalyticsWrapper::Update() {
  if (instance_.Get() != this) return;
  // With 12 minutes played at launch, Start rounds down to 10, so the next event waits for minute
  // 15. One interval is added per frame, so a jump over several milestones sends them on
  // successive frames.
  if (TotalPlayMinutes() < last_minutes_tracked + MINUTES_TRACK_INTERVAL) return;
  last_minutes_tracked += MINUTES_TRACK_INTERVAL;
  GoogleAnalytics::TrackEvent("Played for " + std::to_string(last_minutes_tracked) + " minutes", "", "",
                              GoogleAnalytics::NO_VALUE);
}

void AnalyticsWrapper::OnDestroy() {
  // A duplicate removed by Start must not clear the reference to the surviving instance.
  if (instance_.Get() == this) instance_.Reset();
}

void AnalyticsWrapper::TrackEventOnce(std::string_view key, std::string_view action, std::string_view label,
                                      int value) {
  const std::string stored = "tracked " + std::string(key);
  if (SavedData::HasKey(stored)) return;
  GoogleAnalytics::TrackEvent("First Time", action, label, value);
  // Marked even when the hit is only queued or tracking is off.
  SavedData::SetInt(stored, 1);
}

}  // namespace Pelkin
