// The partner layer's pieces without the game: settings files, switches, reports, SDK commands,
// the address check and the event channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend.h"
#include "engine/platform/data_folder.h"
#include "src/partner/messager.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/partner_sdk_bridge.h"
#include "src/partner/partner_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace Pelkin {
namespace {

// Settings read from a temporary asset folder and data folder; the asset root is put back after.
class PartnerSettingsTest : public ::testing::Test {
 protected:
  // Order matters: the partner folder must exist before a test writes the asset into it. Echo is
  // off because most cases provoke fault lines on purpose; they still go to the history, which
  // FaultLines reads.
  void SetUp() override {
    savedRoot_ = eng::Assets::Root();
    std::filesystem::create_directories(assets_.path() + "/partner");
    eng::Assets::SetRoot(assets_.path());
    eng::DataFolder::Init(data_.path());
    eng::Log::SetEcho(false);
  }
  // The root, the settings and the echo are static. Dropping the settings makes the next reader
  // load them again instead of getting values from the temporary folders.
  void TearDown() override {
    eng::Assets::SetRoot(savedRoot_);
    PartnerSettings::ResetForTests();
    eng::Log::SetEcho(true);
  }
  // Writes the files given (nullopt: no file) and reads the settings afresh.
  const PartnerSettings& Load(const std::optional<std::string>& asset, const std::optional<std::string>& data) {
    std::filesystem::remove(assets_.File("partner/partner_settings.json"));
    // remove_all also clears a folder of that name, which one of the tests creates.
    std::filesystem::remove_all(data_.File("partner_settings.json"));
    if (asset) assets_.Write("partner/partner_settings.json", *asset);
    if (data) data_.Write("partner_settings.json", *data);
    // Get keeps what it has read, so without the reset a second case would see the first one's
    // values. The history is cleared just before reading, so that FaultLines counts this load
    // alone.
    PartnerSettings::ResetForTests();
    eng::Log::ClearHistory();
    return PartnerSettings::Get();
  }
  // Lines about the settings files: what went wrong with them, one line per fault.
  static size_t FaultLines() {
    // A line counts when it starts with "Partner settings" and says "ignored".
    size_t n = 0;
    for (const std::string& line : eng::Log::History())
      n += line.find("Partner settings") == 0 && line.find("ignored") != std::string::npos ? 1 : 0;
    // An asset that cannot be read is reported by the asset loader in its own words, so it is
    // counted separately.
    n += eng::Log::Count("Asset 'partner/partner_settings.json' cannot be read");
    return n;
  }

  TempFolder assets_, data_;
  std::string savedRoot_;
};

// Switch 400 is on and 401 off, so an override of either one is visible. The last member is one
// the reader does not know and must pass over without a fault.
constexpr const char* kAsset = R"({
  "switches": {"400": "1", "401": "0"},
  "videoChannelUrl": "https://a.test/video",
  "aboutUrl": "https://a.test/about",
  "featuredUrl": "https://a.test/featured",
  "interstitialSeconds": 3,
  "rewardedVideoSeconds": 5,
  "addedInALaterVersion": {"x": [1, 2]}
})";

// The override is laid over the asset member by member, and switch by switch inside "switches". A
// file with any fault in it counts as a whole as absent and leaves one line in the log.
TEST_F(PartnerSettingsTest, AssetAndOverrideMergeAndEveryBadFileFallsBackWithOneLine) {
  struct Case {
    const char* name;
    std::optional<std::string> asset, data;
    const char* s400;
    const char* s401;
    const char* aboutUrl;
    float videoSeconds;
    size_t faultLines;
  };
  const std::optional<std::string> none;
  // The built-in switches and video seconds equal the asset's, so the about address is what tells
  // the two apart: empty when built in. A bad switch beside a good address must leave the asset's
  // address, which shows that nothing of a faulty file is applied. 1e300 is a valid JSON number
  // but beyond a float's range of about 3.4e38. The truncated asset ends right after the switches'
  // closing brace, so its outer object is never closed.
  const Case cases[] = {
      {"asset only, unknown member ignored", kAsset, none, "1", "0", "https://a.test/about", 5, 0},
      {"override sets one switch, keeps the others", kAsset, R"({"switches": {"401": "1"}})", "1", "1",
       "https://a.test/about", 5, 0},
      {"override replaces members", kAsset,
       R"({"switches": {"400": "0"}, "aboutUrl": "https://o.test/about", "rewardedVideoSeconds": 2, "extra": null})",
       "0", "0", "https://o.test/about", 2, 0},
      {"override not JSON", kAsset, R"({"switches": {"400": "0")", "1", "0", "https://a.test/about", 5, 1},
      {"override empty", kAsset, "", "1", "0", "https://a.test/about", 5, 1},
      {"override not an object", kAsset, R"(["400"])", "1", "0", "https://a.test/about", 5, 1},
      {"override switch not a text: whole file ignored", kAsset,
       R"({"switches": {"400": 0}, "aboutUrl": "https://o.test/about"})", "1", "0", "https://a.test/about", 5, 1},
      {"override address not a text", kAsset, R"({"aboutUrl": 7})", "1", "0", "https://a.test/about", 5, 1},
      {"override seconds too large for a float", kAsset, R"({"rewardedVideoSeconds": 1e300})", "1", "0",
       "https://a.test/about", 5, 1},
      {"override seconds negative", kAsset, R"({"rewardedVideoSeconds": -1})", "1", "0", "https://a.test/about", 5, 1},
      {"asset missing: built-in values, consent switch on", none, none, "1", "0", "", 5, 1},
      {"asset truncated, override still applies", std::string(kAsset).substr(0, 40),
       R"({"aboutUrl": "https://o.test/about"})", "1", "0", "https://o.test/about", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference is fetched again for each case, as Load resets the settings behind it.
    const PartnerSettings& s = Load(c.asset, c.data);
    EXPECT_EQ(MyAdsManager::GetAdState("400"), std::vector<std::string>{c.s400});
    EXPECT_EQ(MyAdsManager::GetAdState("401"), std::vector<std::string>{c.s401});
    // A switch that no file names reads as off, not as an empty list.
    EXPECT_EQ(MyAdsManager::GetAdState("no such switch"), std::vector<std::string>{"0"});
    EXPECT_EQ(s.aboutUrl, c.aboutUrl);
    EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, c.videoSeconds);
    // A missing override is normal and logs nothing; a missing asset is a fault.
    EXPECT_EQ(FaultLines(), c.faultLines);
  }
}

// No advertisement source unless a file names the placeholder one; any other value is a fault.
TEST_F(PartnerSettingsTest, TheAdvertisementSourceIsNoneUnlessThePlaceholderIsNamed) {
  struct Case {
    const char* name;
    std::optional<std::string> data;
    AdSource source;
    size_t faultLines;
  };
  // The unknown source comes with a valid address, so the address check below also shows that the
  // rest of that file was dropped.
  const Case cases[] = {
      {"not set", std::nullopt, AdSource::None, 0},
      {"placeholder", R"({"adSource": "placeholder"})", AdSource::Placeholder, 0},
      {"none", R"({"adSource": "none"})", AdSource::None, 0},
      {"unknown source: whole file ignored", R"({"adSource": "network", "aboutUrl": "https://o.test/about"})",
       AdSource::None, 1},
      {"not a text", R"({"adSource": true})", AdSource::None, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PartnerSettings& s = Load(kAsset, c.data);
    EXPECT_EQ(s.adSource, c.source);
    // The manager's answer must follow the settings, since the game asks the manager and not the
    // file.
    EXPECT_EQ(MyAdsManager::HasAdSource(), c.source != AdSource::None);
    EXPECT_EQ(s.aboutUrl, "https://a.test/about");
    EXPECT_EQ(FaultLines(), c.faultLines);
  }
}

// A folder in the override's place exists but cannot be read as a file, which must differ from no
// override at all: the asset's values stay, with one line giving the cause.
TEST_F(PartnerSettingsTest, AnOverrideThatCannotBeReadIsLoggedAndIgnored) {
  Load(kAsset, std::nullopt);
  // Made after Load, and read without it, because Load clears whatever stands at this path.
  std::filesystem::create_directory(data_.File("partner_settings.json"));
  PartnerSettings::ResetForTests();
  eng::Log::ClearHistory();
  EXPECT_EQ(PartnerSettings::Get().aboutUrl, "https://a.test/about");
  EXPECT_EQ(FaultLines(), 1u);
  EXPECT_TRUE(eng::Log::Contains("cannot be read, ignored: it is a folder"));
}

TEST_F(PartnerSettingsTest, ShippedAssetTurnsTheConsentSwitchOnAndSetsEveryAddress) {
  // Points at the real assets, while the data folder stays the temporary one, so no player's
  // override can change the result.
  eng::Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  std::filesystem::remove(data_.File("partner_settings.json"));
  PartnerSettings::ResetForTests();
  eng::Log::ClearHistory();
  const PartnerSettings& s = PartnerSettings::Get();
  EXPECT_EQ(FaultLines(), 0u);
  EXPECT_EQ(MyAdsManager::GetAdState("400"), std::vector<std::string>{"1"});
  EXPECT_EQ(s.adSource, AdSource::None) << "the shipped game shows no advertisement";
  // Goes through pointers so that a failure prints the address concerned.
  for (const std::string* url : {&s.videoChannelUrl, &s.aboutUrl, &s.featuredUrl})
    EXPECT_TRUE(eng::Backend::IsWebAddress(*url)) << *url;
}

// --- Reports, SDK commands and addresses ---------------------------------------------------------

TEST(PartnerCallsTest, ReportsAndSdkCallsAreLoggedAndKeptInOrder) {
  // Both lists are static, so reports from earlier tests would upset the counts and indexes below.
  MyAdsManager::ResetForTests();
  PartnerSdkBridge::ResetForTests();
  eng::Log::ClearHistory();
  // The list of opened addresses is not reset here, so the test compares its size before and
  // after.
  const size_t opened = eng::Backend::OpenedUrls().size();
  MyAdsManager::ReportData("孵化金蛋", "", "", "", "");
  MyAdsManager::ReportData("点击紫蛋", "a", "b", "c", "d");
  PartnerSdkBridge::CallSdk("123", {"x", "y"});

  EXPECT_TRUE(eng::Log::Contains("ReportData: 孵化金蛋"));
  EXPECT_TRUE(eng::Log::Contains("ReportData: 点击紫蛋"));
  EXPECT_TRUE(eng::Log::Contains("CallSdk: 123"));
  ASSERT_EQ(MyAdsManager::Reports().size(), 2u);
  const PartnerReport& r = MyAdsManager::Reports()[1];
  EXPECT_EQ(r.label, "点击紫蛋");
  // Joined, the four texts show in one check that none was lost or swapped.
  EXPECT_EQ(r.text1 + r.text2 + r.text3 + r.text4, "abcd");
  ASSERT_EQ(PartnerSdkBridge::Calls().size(), 1u);
  EXPECT_EQ(PartnerSdkBridge::Calls()[0].command, "123");
  EXPECT_EQ(PartnerSdkBridge::Calls()[0].args, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(eng::Backend::OpenedUrls().size(), opened) << "other commands open nothing";
}

// An address needs http or https in either case of letters, then a host, and no space or control
// character anywhere. IsWebAddress and OpenUrl must agree on each one, and a refused address must
// leave the list of opened ones as it was.
TEST(PartnerCallsTest, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The refused ones cover no text, other schemes, a command-line option, a missing host with and
  // without a path, and a space, line break or delete character inside or before the address.
  const Case cases[] = {
      {"https://www.pelkin-apps.example/about", true},
      {"http://pelkin.test/a?b=c#d", true},
      {"HTTPS://Pelkin.test", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://pelkin.test/", false},
      {"--help", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://pelkin.test/a b", false},
      {"https://pelkin.test/\n; rm -rf ~", false},
      {"https://pelkin.test/\x7f", false},
      {" https://pelkin.test/", false},
  };
  eng::Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const size_t before = eng::Backend::OpenedUrls().size();
    eng::Log::ClearHistory();
    EXPECT_EQ(eng::Backend::IsWebAddress(c.url), c.opened);
    EXPECT_EQ(eng::Backend::OpenUrl(c.url), c.opened);
    if (c.opened) {
      // Asserted, not just expected, because back() on an empty vector is undefined.
      ASSERT_FALSE(eng::Backend::OpenedUrls().empty());
      EXPECT_EQ(eng::Backend::OpenedUrls().back(), c.url);
      EXPECT_TRUE(eng::Log::Contains(std::string("OpenURL: ") + c.url));
    } else {
      EXPECT_EQ(eng::Backend::OpenedUrls().size(), before);
      EXPECT_TRUE(eng::Log::Contains("OpenURL refused, not a web address"));
    }
  }
  eng::Log::SetEcho(true);
}

// --- Event channel -------------------------------------------------------------------------------

class MessagerTest : public ::testing::Test {
 protected:
  // The listeners are static and their lambdas capture the test or its locals, so they must be
  // gone before the test object is.
  void SetUp() override { Messager::ResetForTests(); }
  void TearDown() override { Messager::ResetForTests(); }
  std::vector<std::string> calls;
};

TEST_F(MessagerTest, ListenersOfTheEventRunInSubscriptionOrder) {
  Messager::AddListener(GameEvent::CheckPetButton, [&] { calls.push_back("a"); });
  Messager::AddListener(GameEvent::GameStop, [&] { calls.push_back("other event"); });
  Messager::AddListener(GameEvent::CheckPetButton, [&] { calls.push_back("b"); });
  // A null listener is refused with token 0 and not counted, which is why the count below is 2.
  EXPECT_EQ(Messager::AddListener(GameEvent::CheckPetButton, nullptr), 0);
  EXPECT_EQ(Messager::ListenerCount(GameEvent::CheckPetButton), 2);
  Messager::Broadcast(GameEvent::CheckPetButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  Messager::Broadcast(GameEvent::UPDATE);  // nobody listens
  EXPECT_EQ(calls.size(), 2u);
}

// A removal takes effect at once, even for a listener whose turn is still to come in the running
// broadcast, while an addition waits for the next one. A listener that removes itself must not
// make the following one lose its turn.
TEST_F(MessagerTest, ChangesDuringABroadcastTakeEffectAsDocumented) {
  int later = 0, lateToken = 0;
  // Captured by reference because the token exists only once AddListener has returned, after the
  // lambda was made. The victim's token below works the same way.
  int selfToken = 0;
  // "self" removes itself while it runs; "remover" removes "victim", which comes after it; "adder"
  // adds "late", which first runs on the next broadcast.
  selfToken = Messager::AddListener(GameEvent::Time, [&] {
    calls.push_back("self");
    Messager::RemoveListener(selfToken);
  });
  int victimToken = 0;
  Messager::AddListener(GameEvent::Time, [&] {
    calls.push_back("remover");
    Messager::RemoveListener(victimToken);
  });
  Messager::AddListener(GameEvent::Time, [&] {
    calls.push_back("adder");
    // Adds only the first time. Token 0 is never given to a real listener, so it can mean "not yet
    // added"; without the test, each broadcast would add one more.
    if (!lateToken) lateToken = Messager::AddListener(GameEvent::Time, [&] { ++later; });
  });
  victimToken = Messager::AddListener(GameEvent::Time, [&] { calls.push_back("victim"); });

  Messager::Broadcast(GameEvent::Time);
  // The victim is missing because the remover ran before it, and the new listener has not run
  // although it was added during this broadcast.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "adder"}));
  EXPECT_EQ(later, 0);
  calls.clear();
  Messager::Broadcast(GameEvent::Time);
  // The remover now removes a token that is already gone, which does nothing. The late listener
  // writes no name and shows up only in its counter, now 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "adder"}));
  EXPECT_EQ(later, 1);

  Messager::RemoveListener(lateToken);
  Messager::RemoveListener(lateToken);  // already gone: ignored
  Messager::RemoveListener(12345);      // never given: ignored
  Messager::Broadcast(GameEvent::Time);
  // A third broadcast leaves the counter at 1, so the removed listener did not run. The remover
  // and the adder are the two that remain.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Messager::ListenerCount(GameEvent::Time), 2);
}

}  // namespace
}  // namespace Pelkin
