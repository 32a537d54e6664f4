#pragma once
// The "settings" block of the remote configuration document. The document carries further keys
// for features this game does not have; the reader skips them. A scalar setting of the wrong kind
// or out of range keeps its default (Optional); the ad priorities and the A/B tests are records
// that must be whole, or the document is refused.
#include <string>
#include <vector>

#include "src/services/config/app_config_ab_tests.h"
#include "src/services/config/app_config_ad_priorities.h"

namespace Pelkin {

struct AppConfigSettings {
  bool ads_enabled = false;
  std::vector<AppConfigAdPriorities> ad_priorities;
  int first_ad_delay = 0;            // seconds
  int next_ad_delay = 0;             // seconds
  int forced_video_ad_interval = 0;  // seconds
  bool ad_tracker_enabled = false;
  std::string ad_tracker_link;
  std::string ga_id;
  double ga_track_amount = 0;  // share of first runs that send analytics, 0 to 1
  AppConfigABTests ab_tests;

  template <class V>
  void Visit(V& v) {
    v.Optional("ads_enabled", ads_enabled);
    v.List("ad_priorities", ad_priorities);
    v.Optional("first_ad_delay", first_ad_delay);
    v.Optional("next_ad_delay", next_ad_delay);
    v.Optional("forced_video_ad_interval", forced_video_ad_interval);
    v.Optional("ad_tracker_enabled", ad_tracker_enabled);
    v.Optional("ad_tracker_link", ad_tracker_link);
    v.Optional("ga_id", ga_id);
    v.Optional("ga_track_amount", ga_track_amount);
    v.Object("ab_tests", ab_tests);
  }
};

}  // namespace Pelkin
