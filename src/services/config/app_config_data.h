/*
 * Gathers the four top-level blocks so that one FromJson call can fill them together;
 * AppConfig::InitData parses into a temporary of this type and moves each block into its static
 * fields only on success.
 */
#pragma once
// The remote configuration document as a whole.
#include <vector>

#include "src/services/config/app_config_ad_network.h"
#include "src/services/config/app_config_info.h"
#include "src/services/config/app_config_location.h"
#include "src/services/config/app_config_settings.h"

namespace Pelkin {

struct AppConfigData {
  AppConfigInfo info;
  std::vector<AppConfigLocation> ads;
  AppConfigSettings settings;
  std::vector<AppConfigAdNetwork> ad_networks;

  template <class V>
  void Visit(V& v) {
    v.Object("info", info);
    v.List("ads", ads);
    v.Object("settings", settings);
    v.List("ad_networks", ad_networks);
  }
};

}  // namespace Pelkin
