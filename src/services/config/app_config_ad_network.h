/*
 * Identifies a network by number and keyword and nests its settings, which Visit hands over as an
 * object of their own rather than as a field.
 */
#pragma once
// One configured ad network.
#include <string>

#include "src/services/config/app_config_ad_network_settings.h"

namespace Pelkin {

struct AppConfigAdNetwork {
  int ad_network_id = 0;
  std::string keyword;
  std::string title;
  AppConfigAdNetworkSettings settings;

  template <class V>
  void Visit(V& v) {
    v.Field("ad_network_id", ad_network_id);
    v.Field("keyword", keyword);
    v.Field("title", title);
    v.Object("settings", settings);
  }
};

}  // namespace Pelkin
