#pragma once
// A configured ad location (placement keyword) with its ad units.
#include <string>
#include <vector>

#include "src/services/config/app_config_ad.h"

namespace Pelkin {

struct AppConfigLocation {
  std::string keyword;
  int location_id = 0;
  std::vector<AppConfigAd> ad;

  template <class V>
  void Visit(V& v) {
    v.Field("keyword", keyword);
    v.Field("location_id", location_id);
    v.List("ad", ad);
  }
};

}  // namespace Pelkin
