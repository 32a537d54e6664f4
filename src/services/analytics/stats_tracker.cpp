/*
 * Completes an ad-event address with the application's identity and sends it, once both the
 * configuration's tracker switch and the privacy consent allow it.
 */
#include "src/services/analytics/stats_tracker.h"

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/app_config.h"
#include "src/services/config/application_info.h"

namespace Pelkin {
namespace {
constexpr double kTimeoutSeconds = 15;
constexpr size_t kMaxAnswerBytes = 64u << 10;

void AppendUnlessPresent(std::string& url, const std::string& name, std::string_view value) {
  // The joint is "&" in every case, so the caller's address must already have its query started. A
  // parameter the caller has set keeps its value.
  if (url.find(name, 1) == std::string::npos) url += "&" + name + "=" + std::string(value);
}
}  // namespace

bool StatsTracker::CallUrl(std::string url) {
  // The switch is off by default, so calls made before the configuration has loaded end here too.
  if (!AppConfig::settings.ad_tracker_enabled) return false;
  if (!PrivacyConsent::Given()) return false;
  AppendUnlessPresent(url, "platform", AppConfig::platform_name);
  AppendUnlessPresent(url, "bundle_id", ApplicationInfo::kIdentifier);
  AppendUnlessPresent(url, "app_version", ApplicationInfo::kVersion);
  eng::Log::Info("StatsTracker: " + url);
  return eng::HttpClient::Send(url, {kTimeoutSeconds, kMaxAnswerBytes});
}

}  // namespace Pelkin
