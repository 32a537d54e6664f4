#pragma once
// Addresses of the maker's services: the configuration hosts (base addresses, tried in order), the
// analytics collection endpoint and the ad-event tracker link. Settings, not code: read from the
// asset "services/services_settings.json", then from "services_settings.json" in the private data
// folder when one is there, whose members replace those of the asset. A missing or invalid file is
// logged in one line and ignored as a whole (the asset's values, or empty ones, stay).
#include <string>
#include <vector>

namespace Pelkin {

class ServicesSettings {
 public:
  static constexpr const char* kAssetPath = "services/services_settings.json";
  static constexpr const char* kOverrideFileName = "services_settings.json";

  // Each is followed by the application identifier, ".", the platform name and ".json".
  std::vector<std::string> configHosts;
  // The Measurement Protocol collection address; the query follows after "?".
  std::string analyticsEndpoint;
  // Where ad events go when the configuration names no tracker link of its own.
  std::string adTrackerLink;

  template <class V>
  void Visit(V& v) {
    v.List("configHosts", configHosts);
    v.Field("analyticsEndpoint", analyticsEndpoint);
    v.Field("adTrackerLink", adTrackerLink);
  }

  // Loads the files on first use, so the data folder must be set before the first call.
  static const ServicesSettings& Get();
  // Reads both files again now.
  static void Reload();
};

}  // namespace Pelkin
