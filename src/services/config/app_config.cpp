/*
 * Fetches a JSON configuration from a list of hosts, keeps it in static fields and copies one
 * value of it into a small XML file. Init builds the address list and starts the first request;
 * after that Tick drives everything, polling the request and handing the body to InitData or the
 * reason to FailedToLoad, which moves on to the next address or starts the retry wait. The state,
 * url_index and request_ carry the progress between frames. Init has to come before the first
 * Tick, because the state starts as loading while the address list is still empty.
 */
#include "src/services/config/app_config.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/http_client.h"
#include "engine/platform/json.h"
#include "src/services/config/app_config_data.h"
#include "src/services/config/application_info.h"
#include "src/services/config/services_settings.h"

namespace Pelkin {
namespace {
// Whether the code point may appear in an XML 1.0 document at all: tab, line feed, carriage return
// and the printable ranges (no other control character, no surrogate, not U+FFFE or U+FFFF).
bool AllowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The next code point of UTF-8 text at `i` (advanced past it), or nothing for a byte that does not
// start a well-formed sequence (overlong forms and surrogates included; `i` then moves one byte).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i) {
  // Plain char may be signed, and a byte such as 0xE2 would then be negative and pass the ASCII
  // test below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  char32_t c = 0, min = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, min = 0x10000;
  }
  // A length still 0 means a stray continuation byte or a lead of 0xF8 and above. The size test
  // keeps the loop below from reading past the end of a sequence cut short.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Skipping only the lead lets the byte that broke the sequence be tried as a lead itself, so
      // a good character after a broken one is kept.
      ++i;
      return std::nullopt;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82, then 0x20AC.
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and belongs in
  // one byte.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += length;
  return c;
}

// The value as XML element text: markup characters escaped, and whatever XML cannot hold (control
// characters, broken UTF-8) left out, so a hostile document never makes the file unreadable.
std::string XmlText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // NextCodePoint moves i on, so the start is kept to copy the character's original bytes in the
    // default case.
    const size_t start = i;
    const std::optional<char32_t> c = NextCodePoint(text, i);
    if (!c || !AllowedInXml(*c)) continue;
    switch (*c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.append(text.substr(start, i - start));
    }
  }
  return out;
}
}  // namespace

void AppConfig::Init() {
  // The second Init reads the hosts from these settings, so they are read afresh first.
  ServicesSettings::Reload();
  Init(ApplicationInfo::kIdentifier, ApplicationInfo::IsIPhonePlatform());
}

void AppConfig::Init(std::string_view application_identifier, bool iphone) {
  platform_name = std::string(iphone ? PLATFORM_NAME_IOS : PLATFORM_NAME_ANDROID);

  const bool brinmoquill = application_identifier.starts_with("com.brinmoquill");
  const bool pelkin = application_identifier.starts_with("com.pelkin.app");
  account = brinmoquill && !pelkin ? ACCOUNT_BRINMOQUILL : ACCOUNT_PELKIN;

  // The postfix keeps its dot: "com.pelkin.app.pets.free" gives ".free". An identifier without a
  // dot leaves the earlier postfix in place.
  if (size_t dot = application_identifier.rfind('.'); dot != std::string_view::npos) {
    bundle_id_postfix = std::string(application_identifier.substr(dot));
    eng::Log::Info("Bundle ID postfix: " + bundle_id_postfix);
  }

  // One address per configured host, in the configured order.
  config_urls.clear();
  // Nothing is put between host and identifier, so a host entry must end with its own separator.
  // The rest looks like "com.pelkin.app.pets.free.android.json".
  for (const std::string& host : ServicesSettings::Get().configHosts)
    config_urls.push_back(host + std::string(application_identifier) + "." + platform_name + ".json");
  url_index = 0;
  failed_cycles = 0;
  LoadConfig();
}

void AppConfig::LoadConfig() {
  if (config_urls.empty()) {
    eng::Log::Error(std::string("No configuration host is set in ") + ServicesSettings::kAssetPath +
                    "; the remote configuration cannot be loaded");
    state = STATE_FAILED;  // for good: there is nothing to retry
    return;
  }
  state = STATE_LOADING;
  load_time = 0;
  const std::string& url = config_urls[static_cast<size_t>(url_index)];
  if (failed_cycles == 0) eng::Log::Info("Loading config: " + url);
  // The id is about to be overwritten, and a request still running could not be cancelled or
  // polled without it.
  eng::HttpClient::Cancel(request_);
  request_ = eng::HttpClient::Get(url, {CONFIG_LOAD_TIMEOUT, eng::HttpClient::kDefaultMaxBytes});
}

void AppConfig::Tick() {
  const double dt = eng::Time::deltaTime;
  if (state == STATE_LOADING) {
    load_time += dt;
    eng::HttpResult result;
    // A refused request is handled here, a Tick later, rather than in LoadConfig, so the two
    // functions do not call each other in a chain through all the addresses.
    if (request_ == 0) {
      FailedToLoad("the request was refused");
    } else if (eng::HttpClient::Poll(request_, result)) {
      // Cleared before the result is handled, since FailedToLoad may start the next request and
      // store its id here.
      request_ = 0;
      std::string error;
      if (!result.ok)
        FailedToLoad(result.error);
      else if (!InitData(result.body, &error))
        FailedToLoad(error);
    } else if (load_time >= CONFIG_LOAD_TIMEOUT) {
      eng::HttpClient::Cancel(request_);
      request_ = 0;
      FailedToLoad("no answer within " + std::to_string(static_cast<int>(CONFIG_LOAD_TIMEOUT)) + " seconds");
    }
  } else if (state == STATE_FAILED) {
    retry_timeout -= dt;
    if (retry_timeout <= 0 && !config_urls.empty()) LoadConfig();
  }
}

bool AppConfig::InitData(const std::string& text, std::string* error) {
  if (text.empty() || text[0] != '{') {
    if (error) *error = text.empty() ? "the answer is empty" : "the answer is not a JSON object";
    return false;
  }
  // Parsing goes into a local, so a document that fails halfway leaves the configuration in use
  // untouched.
  AppConfigData data;
  std::string reason;
  std::vector<std::string> skipped;
  if (!eng::FromJson(text, data, &skipped, &reason)) {
    if (error) *error = "the document is not valid: " + reason;
    return false;
  }
  for (const std::string& field : skipped) eng::Log::Warning("Config field ignored: " + field + "; its default is kept");
  // Must come before the moves below, which take the strings out of data. A failed write is only
  // logged and the configuration is still taken.
  WriteConfigToFile(data.info.production_app_id);
  info = std::move(data.info);
  ads = std::move(data.ads);
  settings = std::move(data.settings);
  ad_networks = std::move(data.ad_networks);
  eng::Log::Info("Config loaded: " + info.bundle_id.substr(0, 200));
  state = STATE_LOADED;
  return true;
}

void AppConfig::FailedToLoad(const std::string& reason) {
  const bool firstCycle = failed_cycles == 0;
  if (firstCycle) {
    eng::Log::Info("Config request failed: " + config_urls[static_cast<size_t>(url_index)] + ": " + reason);
    eng::Log::Info("Config failed to load");
  }
  ++url_index;
  // With three addresses, failures move the index to 1 and 2, each loading at once; the third
  // makes it 3, which ends the cycle and starts the 30 second wait from index 0.
  if (url_index < static_cast<int>(config_urls.size())) {
    LoadConfig();
    return;
  }
  // Later cycles say it once, whatever the number of addresses.
  if (!firstCycle) eng::Log::Info("Config failed to load");
  ++failed_cycles;
  state = STATE_FAILED;
  url_index = 0;
  retry_timeout = RETRY_DELAY;
}

void AppConfig::WriteConfigToFile(const std::string& production_app_id) {
  if (!eng::DataFolder::Writable()) return;
  const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>" +
                          XmlText(production_app_id) + "</production_app_id></settings></data>";
  std::string error;
  if (!eng::Files::WriteAtomic(eng::DataFolder::Join(CONFIG_FILE_NAME), xml, false, &error))
    eng::Log::Error("Cannot write " + std::string(CONFIG_FILE_NAME) + ": " + error);
}

void AppConfig::ResetForTests() {
  eng::HttpClient::Cancel(request_);
  request_ = 0;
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
  failed_cycles = 0;
}

}  // namespace Pelkin
