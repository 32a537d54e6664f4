/*
 * Plain values of a single ad unit, with zero, false or empty defaults; Visit ties each member to
 * the document key of the same name for the JSON reader.
 */
#pragma once
// One ad unit of a configured ad location.
#include <string>

namespace Pelkin {

struct AppConfigAd {
  int campaign_id = 0;
  int ad_id = 0;
  int ad_network_id = 0;
  int fill_rate = 0;
  int priority = 0;
  bool enabled = false;
  std::string key;
  std::string type;

  template <class V>
  void Visit(V& v) {
    v.Field("campaign_id", campaign_id);
    v.Field("ad_id", ad_id);
    v.Field("ad_network_id", ad_network_id);
    v.Field("fill_rate", fill_rate);
    v.Field("priority", priority);
    v.Field("enabled", enabled);
    v.Field("key", key);
    v.Field("type", type);
  }
};

}  // namespace Pelkin
