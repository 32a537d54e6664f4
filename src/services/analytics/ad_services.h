#pragma once
// The maker's advertisement facade. In this game it never shows an advertisement itself: it waits
// for the remote configuration, reads its ad settings and then stays disabled. The rewarded videos
// the game shows come from the partner layer; the popups record their outcome here (state,
// ad_completed). Static; Init once at start-up, Tick every frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/services/analytics/ad_service.h"

namespace Pelkin {

class AdServices {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_LOADING_CONFIG = 1;
  static constexpr int STATE_ENABLED = 2;
  static constexpr int STATE_SHOWING_AD = 3;

  static inline int state = STATE_DISABLED;
  // Ad type -> network ids in order of preference, from the configuration.
  static inline std::map<std::string, std::vector<int>> ad_priorities;
  static inline double forced_ads_timeout = 0;                  // seconds until a forced ad may show
  static inline double forced_location_branch_end_timeout = 0;  // the same for the location "forced"
  static inline int next_ad_delay = 90;                         // seconds
  static inline int forced_location_delay = 600;                // seconds
  static inline bool ad_completed = false;  // the last advertisement was watched to the end
  static inline bool muted = false;         // game audio is muted for an advertisement
  static inline std::function<void(bool)> m_onAdFinishedCallback;
  // The wrappers set up from the configuration's enabled networks that have one (id 4 only).
  static inline std::vector<std::unique_ptr<AdService>> services;

  static void Init();
  // Counts the forced timeouts down; reads the configuration once it is loaded.
  static void Tick();

  // Shows nothing: logs a warning and returns true; the callback is never called.
  static bool ShowAd(std::string_view location_keyword, std::function<void(bool)> callback);
  // Always false: this facade has no advertisement of its own to show.
  static bool CanShowAd(std::string_view location);
  static void ResetForcedAdTimeout();
  static void ResetForcedLocationBranchEndTimeout();
  static void HidePanelAd(bool show_animation);
  static std::string GetAdsLog();
  static std::string GetAdsLogForLocation(std::string_view location);

  static void ResetForTests();

 private:
  static void ReadConfig();
};

}  // namespace Pelkin
