#pragma once
// Companion of the analytics client: once-per-saved-game events, and a "Played for N minutes"
// event every MINUTES_TRACK_INTERVAL minutes of total play time (the store's total_play_time).
// Survives scene changes; only one lives, a later one removes itself when it starts.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class AnalyticsWrapper : public eng::Component {
 public:
  static constexpr int MINUTES_TRACK_INTERVAL = 5;

  // The last milestone sent (or passed before this launch), in minutes of total play time.
  int last_minutes_tracked = 0;

  const char* TypeName() const override { return "AnalyticsWrapper"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Sends the event with category "First Time" unless the store says it was sent for this saved
  // game ("tracked " + key), then stores that it was.
  static void TrackEventOnce(std::string_view key, std::string_view action, std::string_view label, int value);

  static AnalyticsWrapper* instance() { return instance_.Get(); }

 private:
  static inline eng::Ref<AnalyticsWrapper> instance_;
};

}  // namespace Pelkin
