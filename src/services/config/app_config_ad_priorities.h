#pragma once
// Which ad networks serve an ad type, in order of preference.
#include <string>
#include <vector>

namespace Pelkin {

struct AppConfigAdPriorities {
  std::string type;
  int campaign_id = 0;
  std::string campaign_title;
  int campaign_priority = 0;
  std::vector<int> ad_networks;

  template <class V>
  void Visit(V& v) {
    v.Field("type", type);
    v.Field("campaign_id", campaign_id);
    v.Field("campaign_title", campaign_title);
    v.Field("campaign_priority", campaign_priority);
    v.List("ad_networks", ad_networks);
  }
};

}  // namespace Pelkin
