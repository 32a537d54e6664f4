/*
 * Builds a configuration document, writes the settings file that names the servers, and steps the
 * game until a condition holds. The document is returned as text for a test to serve; the settings
 * go into the harness's data folder.
 */
#include "tests/harness/services_fixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace Pelkin::test {

std::string ConfigDocument(const std::string& bundleId, bool abTest) {
  nlohmann::json doc = {
      {"info", {{"bundle_id", bundleId}, {"production_app_id", "pp-" + bundleId}, {"country", "DE"}}},
      {"ads", nlohmann::json::array()},
      {"settings",
       {{"ads_enabled", true},
        {"ga_id", "UA-TEST"},
        {"ga_track_amount", 1.0},
        {"first_ad_delay", 40},
        {"banner_enabled", true},  // a key this game does not know
        {"ab_tests", {{"enabled_countries", "ALL"}, {"tests", nlohmann::json::array()}}}}},
      {"ad_networks", nlohmann::json::array()}};
  // Without this the "tests" array stays in the document, but empty.
  if (abTest)
    doc["settings"]["ab_tests"]["tests"].push_back(
        {{"test_id", 7}, {"percentage", 1.0}, {"variants", {{{"variant_id", 3}, {"parameters", "colour=blue"}}}}});
  return doc.dump();
}

void WriteServicesSettings(GameHarness& game, const std::vector<std::string>& hosts, const std::string& endpoint) {
  nlohmann::json s = {{"configHosts", hosts}, {"analyticsEndpoint", endpoint}};
  std::ofstream(game.dataDir() + "/services_settings.json") << s.dump();
}

bool RunUntilServed(GameHarness& game, const std::function<bool()>& done, double maxGameSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  double t = 0;
  // done() is asked before the limits, so a condition that already holds returns true without
  // stepping a frame.
  while (!done()) {
    if (t > maxGameSeconds || std::chrono::steady_clock::now() > end) return false;
    game.Frames(1);
    t += game.options.dt;
    // Game time can run far ahead of real time; the pause lets the HTTP thread catch up.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return true;
}

}  // namespace Pelkin::test
