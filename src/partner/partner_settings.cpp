/*
 * Builds the process-wide settings value from built-in defaults, the asset and an optional
 * override file. Load passes one working object through Apply for each file in turn and stores it
 * only at the end. Apply checks a whole document against a copy, so a bad file leaves the earlier
 * values intact. Get loads on first use and then serves the stored value until Load or
 * ResetForTests changes it.
 */
#include "src/partner/partner_settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace Pelkin {
namespace {
using nlohmann::json;

// Empty means "not loaded yet", which is what Get tests. Being a function-local static, it is
// constructed on the first call and does not depend on the initialisation order of other files.
std::optional<PartnerSettings>& Loaded() {
  static std::optional<PartnerSettings> settings;
  return settings;
}

// As in the other Read helpers, an absent member counts as success and leaves `out` alone, so the
// value from the earlier layer survives. False comes only with `error` filled in.
bool ReadUrl(const json& doc, const char* name, std::string& out, std::string& error) {
  auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + name + "\" is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadAdSource(const json& doc, AdSource& out, std::string& error) {
  auto it = doc.find("adSource");
  if (it == doc.end()) return true;
  if (*it == "none") {
    out = AdSource::None;
  } else if (*it == "placeholder") {
    out = AdSource::Placeholder;
  } else {
    error = "\"adSource\" is not \"none\" or \"placeholder\"";
    return false;
  }
  return true;
}

// Both ends are accepted: 0 and 600 pass, -1 and 600.5 are refused.
bool ReadSeconds(const json& doc, const char* name, float& out, std::string& error) {
  auto it = doc.find(name);
  if (it == doc.end()) return true;
  // Checked as a double first: a float cannot hold every JSON number.
  if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= PartnerSettings::kMaxSeconds)) {
    error = std::string("\"") + name + "\" is not a number of seconds from 0 to " +
            std::to_string(static_cast<int>(PartnerSettings::kMaxSeconds));
    return false;
  }
  out = it->get<float>();
  return true;
}

// Applies the members present in `text` to `settings`; on any fault leaves it as it was.
bool Apply(std::string_view text, PartnerSettings& settings, std::string& error) {
  if (!eng::JsonWithinLimits(text, &error)) return false;
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  PartnerSettings next = settings;
  if (auto it = doc.find("switches"); it != doc.end()) {
    if (!it->is_object()) {
      error = "\"switches\" is not an object";
      return false;
    }
    for (const auto& [id, value] : it->items()) {
      if (!value.is_string() || (value != "0" && value != "1")) {
        error = "switch \"" + id + "\" is not \"0\" or \"1\"";
        return false;
      }
      // Merges by id: an override holding only "400" changes that switch and keeps the others.
      next.switches[id] = value.get<std::string>();
    }
  }
  // Stops at the first fault. `next` may be half updated by then, but it is dropped on return.
  if (!ReadAdSource(doc, next.adSource, error) || !ReadUrl(doc, "videoChannelUrl", next.videoChannelUrl, error) ||
      !ReadUrl(doc, "aboutUrl", next.aboutUrl, error) || !ReadUrl(doc, "featuredUrl", next.featuredUrl, error) ||
      !ReadSeconds(doc, "interstitialSeconds", next.interstitialSeconds, error) ||
      !ReadSeconds(doc, "rewardedVideoSeconds", next.rewardedVideoSeconds, error))
    return false;
  settings = std::move(next);
  return true;
}
}  // namespace

void PartnerSettings::Load() {
  // Starts from the defaults, not from the stored value, so a reload forgets members since removed
  // from the files.
  PartnerSettings settings;
  std::string error;
  if (std::optional<std::string> text = eng::Assets::ReadText(kAssetPath); text && !Apply(*text, settings, error))
    eng::Log::Error("Partner settings asset " + std::string(kAssetPath) + " ignored: " + error);

  if (!eng::DataFolder::Path().empty()) {
    const std::string path = eng::DataFolder::Join(kOverrideFileName);
    if (eng::Files::Exists(path)) {
      std::optional<std::string> text = eng::Files::ReadAll(path, &error);
      if (!text)
        eng::Log::Error("Partner settings override " + path + " cannot be read, ignored: " + error);
      else if (!Apply(*text, settings, error))
        eng::Log::Error("Partner settings override " + path + " ignored: " + error);
      else
        eng::Log::Info("Partner settings override read from " + path);
    }
  }
  // Stored even when both files failed, so Get does not retry them on each call.
  Loaded() = std::move(settings);
}

const PartnerSettings& PartnerSettings::Get() {
  if (!Loaded()) Load();
  return *Loaded();
}

// Destroys the stored object, so references obtained from Get before this must not be used
// afterwards.
void PartnerSettings::ResetForTests() { Loaded().reset(); }

}  // namespace Pelkin
