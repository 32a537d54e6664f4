#pragma once
// Base of the per-network advertisement wrappers the ad facade sets up from the configuration.
// In this game the facade never asks a wrapper to load or show: only SetData and Init run, and the
// event handlers of a network stay ready for its SDK.
#include <string>
#include <string_view>

#include "src/services/config/app_config_ad_network.h"

namespace Pelkin {

class AdService {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_ENABLED = 1;
  static constexpr int STATE_SHOWING_AD = 2;

  int state = STATE_DISABLED;
  std::string title;  // the network's title in the configuration
  int service_id = 0;
  bool ad_started = false;
  bool ad_completed = false;

  virtual ~AdService() = default;
  virtual void SetData(const AppConfigAdNetwork& network) { title = network.title; }
  virtual void Init() {}
  bool CanShowAd() const { return state == STATE_ENABLED; }
  void AdStarted() { ad_started = true; }
  void AdCompleted(bool completed) {
    ad_completed = completed;
    state = STATE_ENABLED;
  }

  // Sends "?action=" + event + "&ad_network=" + title + "&ad_type=" + type to the tracker link
  // (the configuration's, else the services settings'), if event, type and title are set. A
  // "finished" event of a completed ad also counts "total_ads_finished" in the store.
  void TrackEvent(std::string_view event, std::string_view ad_type);
};

}  // namespace Pelkin
