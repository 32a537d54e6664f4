#include "src/services/analytics/ad_services.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "src/services/analytics/kids_ad_network_wrapper.h"
#include "src/services/config/app_config.h"

namespace Pelkin {

void AdServices::Init() {
  state = STATE_LOADING_CONFIG;
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 90;
  forced_location_delay = 600;
  muted = false;
}

void AdServices::Tick() {
  const double dt = eng::Time::deltaTime;
  forced_ads_timeout -= dt;
  forced_location_branch_end_timeout -= dt;
  // Still to come with the audio layer: mute every audio source while STATE_SHOWING_AD (muted), and
  // unmute them when it ends.
  if (state == STATE_LOADING_CONFIG && AppConfig::state == AppConfig::STATE_LOADED) ReadConfig();
}

void AdServices::ReadConfig() {
  state = STATE_ENABLED;
  const AppConfigSettings& settings = AppConfig::settings;
  if (settings.ads_enabled) {
    // A later entry of the same type replaces an earlier one.
    for (const AppConfigAdPriorities& p : settings.ad_priorities) ad_priorities[p.type] = p.ad_networks;
    // A wrapper per enabled network of the ids the framework knows that has one here: only the
    // children's network. The facade never asks it to load or show.
    services.clear();
    for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
      const int id = network.ad_network_id;
      const bool known = id == 1 || (id >= 3 && id <= 7) || id == 16 || id == 17;
      if (!known || !network.settings.enabled || id != KidsAdNetworkWrapper::kServiceId) continue;
      auto wrapper = std::make_unique<KidsAdNetworkWrapper>();
      wrapper->SetData(network);
      wrapper->Init();
      services.push_back(std::move(wrapper));
    }
    forced_ads_timeout = settings.first_ad_delay;
    next_ad_delay = settings.next_ad_delay;
    forced_location_delay = settings.forced_video_ad_interval;
    forced_location_branch_end_timeout = settings.forced_video_ad_interval;
  }
  state = STATE_DISABLED;
}

bool AdServices::ShowAd(std::string_view location_keyword, std::function<void(bool)>) {
  eng::Log::Warning("ShowAd _location_keyword " + std::string(location_keyword));
  return true;
}

bool AdServices::CanShowAd(std::string_view) { return false; }

void AdServices::ResetForcedAdTimeout() {
  if (forced_ads_timeout < next_ad_delay) forced_ads_timeout = next_ad_delay;
}

void AdServices::ResetForcedLocationBranchEndTimeout() {
  if (forced_location_branch_end_timeout < forced_location_delay)
    forced_location_branch_end_timeout = forced_location_delay;
}

void AdServices::HidePanelAd(bool) {}
std::string AdServices::GetAdsLog() { return {}; }
std::string AdServices::GetAdsLogForLocation(std::string_view) { return {}; }

void AdServices::ResetForTests() {
  state = STATE_DISABLED;
  ad_priorities.clear();
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 90;
  forced_location_delay = 600;
  ad_completed = false;
  muted = false;
  m_onAdFinishedCallback = nullptr;
  services.clear();
}

}  // namespace Pelkin
