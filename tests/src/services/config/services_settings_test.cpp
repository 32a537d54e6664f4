// The services' addresses: the asset, and the data folder's file over it.
#include "src/services/config/services_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Puts four texts in turn into the same file in the data folder and reloads the settings after
// each one. Reload starts from the asset every time: the second case expects the asset's endpoint
// although the first had replaced it.
TEST(ServicesSettingsTest, TheDataFoldersFileReplacesWhatItNamesAndABadOneIsIgnoredWhole) {
  test::GameHarness game;
  game.Launch();
  struct Case {
    const char* file;
    size_t hosts;
    const char* endpoint;
    bool logged;
  };
  // The third case pairs a good endpoint with hosts of the wrong type: both are dropped, so the
  // asset's three hosts and its endpoint remain.
  const Case cases[] = {
      {R"({"analyticsEndpoint": "http://127.0.0.1:9/c"})", 3, "http://127.0.0.1:9/c", false},
      {R"({"configHosts": ["http://127.0.0.1:9/"], "unknown": 1})", 1, "https://www.google-analytics.com/collect", false},
      {R"({"configHosts": "http://127.0.0.1:9/", "analyticsEndpoint": "http://127.0.0.1:9/c"})", 3,
       "https://www.google-analytics.com/collect", true},
      {"not json", 3, "https://www.google-analytics.com/collect", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(game.dataDir() + "/services_settings.json") << c.file;
    // Lines from the launch or the case before must not satisfy the checks below.
    eng::Log::ClearHistory();
    ServicesSettings::Reload();
    const ServicesSettings& s = ServicesSettings::Get();
    EXPECT_EQ(s.configHosts.size(), c.hosts);
    EXPECT_EQ(s.analyticsEndpoint, c.endpoint);
    EXPECT_FALSE(s.adTrackerLink.empty()) << "the asset's tracker link stays";
    EXPECT_EQ(eng::Log::Contains("Services settings override read from"), !c.logged);
    EXPECT_EQ(eng::Log::Contains("ignored"), c.logged);
  }
}

}  // namespace
}  // namespace Pelkin
