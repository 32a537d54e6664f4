#pragma once
// The "info" block of the remote configuration document.
#include <string>

namespace Pelkin {

struct AppConfigInfo {
  std::string bundle_id;
  std::string title;
  std::string updated;
  std::string updated_readable;
  std::string production_app_id;  // copied into "app_config.xml" for the platform side
  std::string app_version;
  std::string platform;
  std::string country;  // filters the A/B tests

  template <class V>
  void Visit(V& v) {
    v.Field("bundle_id", bundle_id);
    v.Field("title", title);
    v.Field("updated", updated);
    v.Field("updated_readable", updated_readable);
    v.Field("production_app_id", production_app_id);
    v.Field("app_version", app_version);
    v.Field("platform", platform);
    v.Field("country", country);
  }
};

}  // namespace Pelkin
