#pragma once
// The "info" block of the remote configuration document. Every field can be done without: one
// that is not a text keeps its default (Optional).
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
    v.Optional("bundle_id", bundle_id);
    v.Optional("title", title);
    v.Optional("updated", updated);
    v.Optional("updated_readable", updated_readable);
    v.Optional("production_app_id", production_app_id);
    v.Optional("app_version", app_version);
    v.Optional("platform", platform);
    v.Optional("country", country);
  }
};

}  // namespace Pelkin
