/*
 * Builds the tracker request for an advertisement event and keeps the stored count of finished
 * ads. The count is raised before the link is looked up, so it grows even when no link is set.
 */
#include "src/services/analytics/ad_service.h"

#include "src/core/store/saved_data.h"
#include "src/services/analytics/stats_tracker.h"
#include "src/services/config/app_config.h"
#include "src/services/config/services_settings.h"

namespace Pelkin {

void AdService::TrackEvent(std::string_view event, std::string_view ad_type) {
  if (event.empty() || ad_type.empty() || title.empty()) return;
  // ad_completed must be set before this call: an ad closed early still reports "finished" but is
  // not counted.
  if (event == "finished" && ad_completed)
    SavedData::SetInt("total_ads_finished", SavedData::GetInt("total_ads_finished", 0) + 1);
  const std::string& link = !AppConfig::settings.ad_tracker_link.empty() ? AppConfig::settings.ad_tracker_link
                                                                        : ServicesSettings::Get().adTrackerLink;
  if (link.empty()) return;
  StatsTracker::CallUrl(link + "?action=" + std::string(event) + "&ad_network=" + title +
                        "&ad_type=" + std::string(ad_type));
}

}  // namespace Pelkin
