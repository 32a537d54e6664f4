#pragma once
// Addresses of the maker's services, read once from "services/services_settings.json" in the
// assets: the configuration hosts (base addresses, tried in order) and the analytics collection
// endpoint. A missing or unreadable file is logged and leaves every address empty.
#include <string>
#include <vector>

namespace Pelkin {

class ServicesSettings {
 public:
  static constexpr const char* kAssetPath = "services/services_settings.json";

  // Each is followed by the application identifier, ".", the platform name and ".json".
  std::vector<std::string> configHosts;
  // The Measurement Protocol collection address; the query follows after "?".
  std::string analyticsEndpoint;

  template <class V>
  void Visit(V& v) {
    v.List("configHosts", configHosts);
    v.Field("analyticsEndpoint", analyticsEndpoint);
  }

  // Loads the file on first use.
  static const ServicesSettings& Get();
  // Reads the file again (tests that change the asset root).
  static void Reload();
};

}  // namespace Pelkin
