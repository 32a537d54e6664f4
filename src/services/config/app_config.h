#pragma once
// The maker's remote configuration: one JSON document per application and platform, fetched at
// start-up from the first of three configuration hosts that answers, and read by the ad services,
// the analytics client and the A/B testing. Static; Init once after the store, Tick every frame.
//
// The request runs on the engine's HTTP worker and is polled here every frame. An address fails on
// any transport error, a status outside 2xx, a body that is not a JSON object of the expected shape,
// or CONFIG_LOAD_TIMEOUT seconds of frame time without an answer; the next address is tried at once,
// and after the last one all are tried again RETRY_DELAY seconds later, for the whole run.
// The first cycle logs every address and failure; later cycles log one line each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/services/config/app_config_ad_network.h"
#include "src/services/config/app_config_info.h"
#include "src/services/config/app_config_location.h"
#include "src/services/config/app_config_settings.h"

namespace Pelkin {

class AppConfig {
 public:
  static constexpr int STATE_LOADING = 0;
  static constexpr int STATE_LOADED = 1;
  static constexpr int STATE_FAILED = 2;

  static constexpr std::string_view CONFIG_FILE_NAME = "app_config.xml";
  static constexpr double CONFIG_LOAD_TIMEOUT = 30.0;  // seconds per address
  static constexpr double RETRY_DELAY = 30.0;          // seconds between cycles over all addresses
  static constexpr std::string_view PLATFORM_NAME_ANDROID = "android";
  static constexpr std::string_view PLATFORM_NAME_IOS = "ios";
  static constexpr std::string_view PLATFORM_NAME_AMAZON = "amazon";
  static constexpr std::string_view BUNDLE_ID_POSTFIX_FREE = ".free";
  static constexpr std::string_view BUNDLE_ID_POSTFIX_FULL = ".full";

  // Publishing accounts, told apart by the identifier's prefix.
  static constexpr int ACCOUNT_PELKIN = 0;       // "com.pelkin.app"
  static constexpr int ACCOUNT_BRINMOQUILL = 1;  // "com.brinmoquill"

  // The parsed document; empty until loaded.
  static inline AppConfigInfo info;
  static inline std::vector<AppConfigLocation> ads;
  static inline AppConfigSettings settings;
  static inline std::vector<AppConfigAdNetwork> ad_networks;

  static inline std::string platform_name;
  static inline std::string bundle_id_postfix{BUNDLE_ID_POSTFIX_FREE};
  static inline int account = ACCOUNT_PELKIN;
  static inline int state = STATE_LOADING;
  static inline double load_time = 0;      // seconds the current address has been waited on
  static inline double retry_timeout = 0;  // seconds until the addresses are tried again
  static inline std::vector<std::string> config_urls;
  static inline int url_index = 0;
  static inline int failed_cycles = 0;  // cycles over all addresses that ended without a document

  // For this application (ApplicationInfo) on this platform.
  static void Init();
  // For another identity: the sister brand's builds, tests.
  static void Init(std::string_view application_identifier, bool iphone);
  static void Tick();

  // Parses a configuration text and, if it is a usable document, writes CONFIG_FILE_NAME and takes
  // it (STATE_LOADED). False, with the reason, for an empty text, one that does not start with "{",
  // invalid JSON or a field of the wrong type; nothing is changed then.
  static bool InitData(const std::string& text, std::string* error = nullptr);

  // Back to the values before Init; drops the running request (tests, relaunch).
  static void ResetForTests();

 private:
  static void LoadConfig();
  static void FailedToLoad(const std::string& reason);
  static void WriteConfigToFile(const std::string& production_app_id);
  static inline uint64_t request_ = 0;  // the running HTTP request, 0 for none
};

}  // namespace Pelkin
