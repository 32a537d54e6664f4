// The remote configuration and the A/B test assignment, against loopback servers that play the
// maker's configuration service, well and badly.
#include "src/services/config/app_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "src/core/store/saved_data.h"
#include "src/services/config/ab_testing.h"
#include "tests/harness/loopback_server.h"
#include "tests/harness/services_fixture.h"
#include "tests/harness/stalled_lookup.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::LoopbackServer;
using test::ResetServer;

// Runs the configuration download and the A/B test assignment against local servers. A test
// usually registers its answers, writes the list of base addresses into the game's settings,
// launches, and lets RunUntilServed run the game until a static state settles. The game appends
// this document name to each base address and tries them in order. An accepted document fills
// AppConfig and is written out as app_config.xml; ABTesting then draws from it and stores the
// outcome, which later runs read back. Both classes keep static state, so checks belong to the
// latest launch or reset.
const std::string kDocName = "com.pelkin.app.pets.free.android.json";

// The file is written only for a document that was accepted, so its absence shows that a bad
// answer left nothing behind.
bool HasXml(GameHarness& game) { return std::filesystem::exists(game.dataDir() + "/app_config.xml"); }

TEST(AppConfigTest, IdentityGivesPostfixAndAccount) {
  GameHarness game;
  game.Launch();
  struct Case {
    const char* id;
    const char* postfix;
    int account;
  };
  // An id without dots has no last part to use and falls back to ".free". The account depends on
  // the maker's part of the id and not on the postfix, as the two ".full" cases show.
  const Case cases[] = {
      {"com.pelkin.app.pets.full", ".full", AppConfig::ACCOUNT_PELKIN},
      {"com.pelkin.app.pets.free", ".free", AppConfig::ACCOUNT_PELKIN},
      {"nodots", ".free", AppConfig::ACCOUNT_PELKIN},
      {"com.brinmoquill.pets.full", ".full", AppConfig::ACCOUNT_BRINMOQUILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // AppConfig is static, so each case starts from a reset instead of the identity before it.
    AppConfig::ResetForTests();
    AppConfig::Init(c.id, false);
    EXPECT_EQ(AppConfig::bundle_id_postfix, c.postfix);
    EXPECT_EQ(AppConfig::account, c.account);
    EXPECT_EQ(AppConfig::config_urls.front(), std::string("http://127.0.0.1:9/") + c.id + ".android.json");
  }
  AppConfig::ResetForTests();
  // The second argument of Init selects the platform part of the document name: "ios" here,
  // "android" for false in the cases above.
  AppConfig::Init("com.pelkin.app.pets.free", true);
  EXPECT_EQ(AppConfig::config_urls.front(), "http://127.0.0.1:9/com.pelkin.app.pets.free.ios.json");
}

TEST(ABTestingTest, TheDrawPicksTheTestWhoseRunningShareFirstExceedsIt) {
  AppConfigABTests ab;
  ab.tests.resize(2);
  // Shares are fractions of 1, and the running sums are 0.2 and 0.5. A draw of 0.25 is not below
  // 0.2 but is below 0.5, so it picks index 1. A draw of 0.5 is below neither sum and gives -1,
  // meaning no test.
  ab.tests[0].percentage = 0.2;
  ab.tests[1].percentage = 0.3;
  EXPECT_EQ(ABTesting::PickTest(ab, 0.0), 0);
  EXPECT_EQ(ABTesting::PickTest(ab, 0.25), 1);
  EXPECT_EQ(ABTesting::PickTest(ab, 0.5), -1) << "the running sum must exceed the draw";
  EXPECT_EQ(ABTesting::PickTest(ab, 0.6), -1);
  // With no tests even the lowest draw picks nothing.
  EXPECT_EQ(ABTesting::PickTest({}, 0.0), -1);

  // Countries are separated by semicolons. An unknown country does not match an explicit list,
  // whereas "ALL" or a blank list lets a country in without naming it.
  EXPECT_TRUE(ABTesting::CountryEnabled("DE;FR", "FR"));
  EXPECT_TRUE(ABTesting::CountryEnabled("DE;FR", "DE"));
  EXPECT_FALSE(ABTesting::CountryEnabled("DE;FR", "US"));
  EXPECT_FALSE(ABTesting::CountryEnabled("DE;FR", ""));
  EXPECT_TRUE(ABTesting::CountryEnabled("ALL", "US"));
  EXPECT_TRUE(ABTesting::CountryEnabled("", "US"));
}

TEST(AppConfigTest, AnErrorPageIsNeitherWrittenNorParsed) {
  GameHarness game;
  game.Launch();
  std::string error;
  // Called directly, without a server, so this covers the document check alone: it must report an
  // error, leave the state short of loaded and write no file.
  EXPECT_FALSE(AppConfig::InitData("<html><body>502 Bad Gateway</body></html>", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(HasXml(game));
  EXPECT_NE(AppConfig::state, AppConfig::STATE_LOADED);
}

// First address fails in every way we could think of; the second answers. The game must take only
// the second's document, and no A/B test from the garbage.
TEST(AppConfigTest, EveryHostileAnswerFailsItsAddressAndTheNextOneIsTried) {
  LoopbackServer hostile;
  ResetServer reset;
  // The second argument leaves the A/B tests out, so a test found assigned later could only have
  // come from a bad document.
  const std::string good = test::ConfigDocument("good", false);
  // Well-formed JSON that offers a test to everyone with a share of 1, but its variant_id is an
  // object. If the part before the fault were kept, "bad" or test 9 would show up.
  const std::string abGarbage =
      R"({"info":{"bundle_id":"bad"},"settings":{"ga_id":"UA-BAD","ab_tests":{"enabled_countries":"ALL",)"
      R"("tests":[{"test_id":9,"percentage":1,"variants":[{"variant_id":{"x":1},"parameters":["a"]}]}]}}})";
  // The brackets balance, so the syntax is valid; the difficulty is the depth of 100000 levels,
  // which can exhaust the stack of a recursive parser.
  const std::string nested = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  auto& s = hostile.server();
  // The handler captures copies, because it runs when a request comes in, long after the arguments
  // of this call are gone.
  auto body = [](int status, std::string text, const char* type) {
    return [status, text, type](const httplib::Request&, httplib::Response& r) {
      r.status = status;
      r.set_content(text, type);
    };
  };
  s.Get("/html404/" + kDocName, body(404, "<html><body>Not found</body></html>", "text/html"));
  s.Get("/html200/" + kDocName, body(200, "<!DOCTYPE html><html>maintenance</html>", "text/html"));
  // The body is a valid document that even offers a test, so only the status tells the game to
  // reject it.
  s.Get("/json500/" + kDocName, body(500, test::ConfigDocument("from-500", true), "application/json"));
  s.Get("/empty/" + kDocName, body(200, "", "application/json"));
  // 10u << 20 is 10485760, so the string value alone is 10 MiB.
  s.Get("/huge/" + kDocName, body(200, "{\"a\":\"" + std::string(10u << 20, 'x') + "\"}", "application/json"));
  s.Get("/malformed/" + kDocName, body(200, R"({"info": {"bundle_id": "bad", )", "application/json"));
  s.Get("/nested/" + kDocName, body(200, nested, "application/json"));
  s.Get("/types/" + kDocName, body(200, R"({"info":"x","ads":{},"settings":[],"ad_networks":5})", "application/json"));
  s.Get("/fieldtypes/" + kDocName,
        body(200, R"({"settings":{"ga_track_amount":"all","ab_tests":{"tests":[{"test_id":"seven"}]}}})",
             "application/json"));
  s.Get("/variant/" + kDocName, body(200, abGarbage, "application/json"));
  // Redirects to its own path, so following it without a limit would never end.
  s.Get("/loop/" + kDocName, [](const httplib::Request& q, httplib::Response& r) { r.set_redirect(q.path); });
  // Sends one byte every 20 ms and never finishes. Data keeps arriving, so a limit on silence
  // alone would not end the request. The stopping check ends the stream when the server shuts
  // down.
  s.Get("/drip/" + kDocName, [&hostile](const httplib::Request&, httplib::Response& r) {
    r.set_chunked_content_provider("application/json", [&hostile](size_t, httplib::DataSink& sink) {
      if (hostile.stopping()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return sink.write("{", 1);
    });
  });
  s.Get("/good/" + kDocName, body(200, good, "application/json"));
  hostile.Start();

  const std::vector<std::string> firsts = {hostile.Url("/html404/"), hostile.Url("/html200/"),
                                           hostile.Url("/json500/"), hostile.Url("/empty/"),
                                           hostile.Url("/huge/"),    hostile.Url("/malformed/"),
                                           hostile.Url("/nested/"),  hostile.Url("/types/"),
                                           hostile.Url("/fieldtypes/"), hostile.Url("/variant/"),
                                           hostile.Url("/loop/"),    hostile.Url("/drip/"),
                                           reset.Url("/")};
  // Each bad address gets a fresh game and is followed by the good one, so a failure is traced to
  // a single kind of answer.
  for (const std::string& first : firsts) {
    SCOPED_TRACE(first);
    GameHarness game;
    test::WriteServicesSettings(game, {first, hostile.Url("/good/")}, "http://127.0.0.1:9/collect");
    game.Launch();
    // Clearing after Launch loses no configuration lines, because the services start with the
    // first frame.
    eng::Log::ClearHistory();
    ASSERT_TRUE(test::RunUntilServed(game, [] { return AppConfig::state == AppConfig::STATE_LOADED; }, 40));
    EXPECT_EQ(AppConfig::info.bundle_id, "good");
    // The index counts from zero, so 1 is the second address.
    EXPECT_EQ(AppConfig::url_index, 1);
    EXPECT_EQ(eng::Log::Count("Config failed to load"), 1u);
    EXPECT_TRUE(eng::Log::Contains("Config loaded: good"));
    // Gives the A/B test time to see the loaded configuration and settle.
    game.Frames(2);
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED) << "no test was offered by the good document";
    EXPECT_EQ(SavedData::GetInt("ab_test_id", 0), 0);
    // The whole file is compared, so a trace of the first address's answer would fail this.
    EXPECT_EQ(game.ReadDataFile("app_config.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>pp-good"
              "</production_app_id></settings></data>");
  }
}

TEST(AppConfigTest, AllHostsFailingAreTriedAgainEveryThirtySecondsWithOneLinePerCycle) {
  LoopbackServer server;
  ResetServer reset;
  // Atomic because the test changes it while the handler reads it on the server's thread.
  std::atomic<bool> answer{false};
  server.server().Get("/c/" + kDocName, [&answer](const httplib::Request&, httplib::Response& r) {
    if (answer) {
      r.set_content(test::ConfigDocument("third", false), "application/json");
    } else {
      r.status = 503;
      r.set_content("{}", "application/json");
    }
  });
  server.Start();
  GameHarness game;
  test::WriteServicesSettings(game, {"http://127.0.0.1:9/", reset.Url("/"), server.Url("/c/")},
                              "http://127.0.0.1:9/collect");
  eng::Log::ClearHistory();
  game.Launch();
  ASSERT_TRUE(test::RunUntilServed(game, [] { return AppConfig::state == AppConfig::STATE_FAILED; }));
  // The first cycle logs one loading line and one failure line for each of the three addresses.
  EXPECT_EQ(eng::Log::Count("Loading config: "), 3u);
  EXPECT_EQ(eng::Log::Count("Config failed to load"), 3u);
  // The index is back at the start, so the next cycle begins with the first address again.
  EXPECT_EQ(AppConfig::url_index, 0);
  EXPECT_FALSE(HasXml(game));

  // Only the third address counts its requests. An unchanged count after 29 s shows that it was
  // not asked during the wait.
  const size_t served = server.RequestCount();
  game.Seconds(29);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_FAILED);
  EXPECT_EQ(server.RequestCount(), served) << "nothing is asked before the 30 s are up";
  // Brings the wait to 30.1 s, just past the limit.
  game.Seconds(1.1);
  // The new cycle may already have failed again on a slow machine: the loopback answers in wall time.
  EXPECT_TRUE(AppConfig::state == AppConfig::STATE_LOADING || eng::Log::Count("Config failed to load") == 4u)
      << "a new cycle starts once the 30 s are up";
  ASSERT_TRUE(test::RunUntilServed(game, [] { return AppConfig::state == AppConfig::STATE_FAILED; }));
  // The second cycle adds one line for all three addresses together, so failures go from 3 to 4
  // and the loading lines stay at 3.
  EXPECT_EQ(eng::Log::Count("Config failed to load"), 4u) << "a later cycle logs one line";
  EXPECT_EQ(eng::Log::Count("Loading config: "), 3u);

  answer = true;
  // Passes the next wait. The first two addresses still fail in this cycle, yet the failure count
  // stays at 4 because the third one answers.
  game.Seconds(30.1);
  ASSERT_TRUE(test::RunUntilServed(game, [] { return AppConfig::state == AppConfig::STATE_LOADED; }));
  EXPECT_EQ(AppConfig::info.bundle_id, "third");
  EXPECT_EQ(AppConfig::settings.first_ad_delay, 40);
  EXPECT_EQ(eng::Log::Count("Config failed to load"), 4u);
  EXPECT_TRUE(HasXml(game));
}

TEST(AppConfigTest, TheFirstRunIsAssignedItsTestWhichLaterRunsReadBack) {
  LoopbackServer server;
  server.server().Get("/c/" + kDocName, [](const httplib::Request&, httplib::Response& r) {
    r.set_content(test::ConfigDocument("ab", true), "application/json");
  });
  server.Start();
  GameHarness game;
  test::WriteServicesSettings(game, {server.Url("/c/")}, "http://127.0.0.1:9/collect");
  game.Launch();
  game.Frames(1);  // the root component starts the services
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_INITIALIZING);
  // The draw depends on the download, so the state stays at initializing until the document has
  // arrived.
  ASSERT_TRUE(test::RunUntilServed(game, [] { return ABTesting::state != ABTesting::STATE_INITIALIZING; }));
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
  EXPECT_EQ(ABTesting::test_id, 7);
  EXPECT_EQ(ABTesting::variant_id, 3);
  EXPECT_TRUE(eng::Log::Contains("ABTesting selected test: 7, variant: 3"));
  // GetString returns an optional; value_or turns a missing entry into a plain mismatch. This
  // stored text is what the relaunch reads back.
  EXPECT_EQ(SavedData::GetString("ab_test_variant_parameters", "").value_or(""), "colour=blue");

  // Later runs take the stored outcome without waiting for the configuration.
  test::WriteServicesSettings(game, {"http://127.0.0.1:9/"}, "http://127.0.0.1:9/collect");
  game.Relaunch();
  game.Frames(1);
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
  EXPECT_EQ(ABTesting::test_id, 7);
  EXPECT_EQ(ABTesting::variant_parameters, "colour=blue");
}

TEST(AppConfigTest, AFirstRunWithoutConfigurationIsNeverInATest) {
  GameHarness game;
  game.Launch();
  game.Seconds(3);
  // Without a document the first run neither draws nor gives up; it is still waiting after 3 s.
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_INITIALIZING);
  game.Relaunch();
  game.Frames(1);
  // The second start finds no stored outcome and settles on disabled at once, without waiting for
  // a configuration.
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
}

// Serves one configuration document and runs a fresh game until it is loaded (or given up).
bool LoadServed(GameHarness& game, LoopbackServer& server, const std::string& doc) {
  server.server().Get("/c/" + kDocName, [doc](const httplib::Request&, httplib::Response& r) {
    r.set_content(doc, "application/json");
  });
  server.Start();
  test::WriteServicesSettings(game, {server.Url("/c/")}, "http://127.0.0.1:9/collect");
  game.Launch();
  return test::RunUntilServed(game, [] { return AppConfig::state != AppConfig::STATE_LOADING; }, 40) &&
         AppConfig::state == AppConfig::STATE_LOADED;
}

// The platform side reads app_config.xml as XML 1.0: whatever the server sends, the file holds
// only characters XML allows, with markup escaped.
TEST(AppConfigTest, TheXmlFileHoldsOnlyCharactersXmlAllows) {
  nlohmann::json doc = nlohmann::json::parse(test::ConfigDocument("xml", false));
  // NUL and other control characters, markup, U+FFFE (never a character), and kept: a tab, é, 中, DEL.
  static constexpr char kServed[] = "pp-\x00\x01\x1f" "a<&>\"'\t\xef\xbf\xbe\xc3\xa9\xe4\xb8\xad\x7f";
  // The explicit length keeps the NUL inside the text and drops only the terminator; built from
  // the bare pointer, the string would end after "pp-".
  doc["info"]["production_app_id"] = std::string(kServed, sizeof kServed - 1);
  LoopbackServer server;
  GameHarness game;
  ASSERT_TRUE(LoadServed(game, server, doc.dump()));
  // The three control characters and U+FFFE are dropped, the five markup characters become named
  // entities, and the tab, the two letters and DEL pass through unchanged.
  EXPECT_EQ(game.ReadDataFile("app_config.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>"
            "pp-a&lt;&amp;&gt;&quot;&apos;\t\xc3\xa9\xe4\xb8\xad\x7f</production_app_id></settings></data>");
}

// A field this game can do without, out of range or of the wrong kind, keeps its default with a
// log line; the rest of the document is taken (analytics and the A/B test still run).
TEST(AppConfigTest, ABadOptionalFieldKeepsItsDefaultAndTheRestOfTheDocumentHolds) {
  struct Case {
    const char* block;
    const char* field;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"settings", "first_ad_delay", 1e20},
      {"settings", "next_ad_delay", -1e12},
      {"settings", "forced_video_ad_interval", 2.5},
      {"settings", "ads_enabled", "yes"},
      {"settings", "ad_tracker_link", 7},
      {"settings", "ga_track_amount", "all"},
      {"info", "country", nlohmann::json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + "." + c.field);
    nlohmann::json doc = nlohmann::json::parse(test::ConfigDocument("partly", true));
    // One field is replaced in an otherwise good document, so whatever changes comes from that
    // field.
    doc[c.block][c.field] = c.value;
    LoopbackServer server;
    GameHarness game;
    eng::Log::ClearHistory();
    ASSERT_TRUE(LoadServed(game, server, doc.dump()));
    EXPECT_TRUE(eng::Log::Contains(std::string("Config field ignored: ") + c.block + "." + c.field));
    EXPECT_EQ(AppConfig::info.bundle_id, "partly");
    EXPECT_EQ(AppConfig::settings.ga_id, "UA-TEST");
    // The bad field has its default; the good ones next to it their served values.
    const AppConfigSettings defaults;
    const std::string field = c.field;
    // Only the case's own field may differ: with a bad ga_track_amount, first_ad_delay must still
    // be the served 40, and the other way round.
    EXPECT_EQ(AppConfig::settings.first_ad_delay, field == "first_ad_delay" ? defaults.first_ad_delay : 40);
    EXPECT_EQ(AppConfig::settings.ga_track_amount, field == "ga_track_amount" ? defaults.ga_track_amount : 1.0);
    // The served value is true and the default false, so false is expected only in the case that
    // spoils this field.
    EXPECT_EQ(AppConfig::settings.ads_enabled, field != "ads_enabled");
    ASSERT_TRUE(test::RunUntilServed(game, [] { return ABTesting::state != ABTesting::STATE_INITIALIZING; }));
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED) << "the A/B test still runs";
    EXPECT_EQ(ABTesting::test_id, 7);
  }
}

// A name server that does not answer holds the configuration host's lookup; quitting the game
// neither waits for it nor leaves anything of the network running for the process exit to wait on.
TEST(AppConfigTest, QuittingNeverWaitsOnAStalledNameLookup) {
  GameHarness game;
  test::WriteServicesSettings(game, {"https://config.stalled.test/"}, "http://127.0.0.1:9/collect");
  game.Launch();
  // Waits until a lookup is really held, so the quit happens in the middle of it and not before it
  // began.
  ASSERT_TRUE(test::RunUntilServed(game, [] { return test::StalledLookupsWaiting() > 0; }, 10));
  game.Quit();
  // Read straight after Quit returns. A lookup still waiting shows that the quit did not sit it
  // out.
  EXPECT_GT(test::StalledLookupsWaiting(), 0) << "the quit waited until the lookup gave up";
  EXPECT_EQ(eng::HttpClient::Pending(), 0u) << "a request is left for the exit to wait on";
  // Released last, since an earlier release would end the stall that the checks above rely on.
  test::ReleaseStalledLookups();
}

}  // namespace
}  // namespace Pelkin
