#include "src/services/config/app_config.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "src/services/config/application_info.h"
#include "src/services/config/services_settings.h"

namespace Pelkin {

void AppConfig::Init() { Init(ApplicationInfo::kIdentifier, ApplicationInfo::IsIPhonePlatform()); }

void AppConfig::Init(std::string_view application_identifier, bool iphone) {
  platform_name = std::string(iphone ? PLATFORM_NAME_IOS : PLATFORM_NAME_ANDROID);

  const bool brinmoquill = application_identifier.starts_with("com.brinmoquill");
  const bool pelkin = application_identifier.starts_with("com.pelkin.app");
  account = brinmoquill && !pelkin ? ACCOUNT_BRINMOQUILL : ACCOUNT_PELKIN;

  if (size_t dot = application_identifier.rfind('.'); dot != std::string_view::npos) {
    bundle_id_postfix = std::string(application_identifier.substr(dot));
    eng::Log::Info("Bundle ID postfix: " + bundle_id_postfix);
  }

  // One address per configured host, in the configured order.
  config_urls.clear();
  for (const std::string& host : ServicesSettings::Get().configHosts)
    config_urls.push_back(host + std::string(application_identifier) + "." + platform_name + ".json");
  url_index = 0;
  LoadConfig();
}

void AppConfig::LoadConfig() {
  if (config_urls.empty()) {
    eng::Log::Error(std::string("No configuration host is set in ") + ServicesSettings::kAssetPath +
                    "; the remote configuration cannot be loaded");
    state = STATE_FAILED;
    return;
  }
  state = STATE_LOADING;
  load_time = 0;
  eng::Log::Info("Loading config: " + config_urls[url_index]);
  // The HTTP GET of config_urls[url_index] is started here once the engine's HTTP layer exists.
}

void AppConfig::Tick() {
  if (state == STATE_LOADING) load_time += eng::Time::deltaTime;
  // Still to come with the HTTP layer: poll the request; on an answer write CONFIG_FILE_NAME and
  // parse the document (STATE_LOADED); on an error, a body that does not start with "{" or
  // CONFIG_LOAD_TIMEOUT seconds, move on to the next address, and after the last one wait 30 s in
  // STATE_FAILED and start over.
}

void AppConfig::ResetForTests() {
  info = {};
  ads.clear();
  settings = {};
  ad_networks.clear();
  platform_name.clear();
  bundle_id_postfix = std::string(BUNDLE_ID_POSTFIX_FREE);
  account = ACCOUNT_PELKIN;
  state = STATE_LOADING;
  load_time = 0;
  retry_timeout = 0;
  config_urls.clear();
  url_index = 0;
}

}  // namespace Pelkin
