/*
 * Loads the service addresses into one shared object that lasts for the whole run. Reload fills a
 * fresh local object from the asset, lets the override file write over it, and stores it only at
 * the end. Get loads on demand and afterwards returns the stored object without touching the
 * files.
 */
#include "src/services/config/services_settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace Pelkin {
namespace {
// An empty optional means not loaded yet, which is what Get tests.
std::optional<ServicesSettings>& Loaded() {
  static std::optional<ServicesSettings> settings;
  return settings;
}
}  // namespace

void ServicesSettings::Reload() {
  ServicesSettings settings;
  std::string error;
  if (std::optional<std::string> text = eng::Assets::ReadText(kAssetPath); text && !eng::FromJson(*text, settings, &error))
    eng::Log::Error(std::string("Services settings ignored, ") + kAssetPath + " is not valid: " + error);

  if (!eng::DataFolder::Path().empty()) {
    const std::string path = eng::DataFolder::Join(kOverrideFileName);
    if (eng::Files::Exists(path)) {
      std::optional<std::string> text = eng::Files::ReadAll(path, &error);
      if (!text)
        eng::Log::Error("Services settings override " + path + " cannot be read, ignored: " + error);
      else if (!eng::FromJson(*text, settings, &error))
        eng::Log::Error("Services settings override " + path + " ignored: " + error);
      else
        eng::Log::Info("Services settings override read from " + path);
    }
  }
  // References handed out by Get stay bound to this object, so their contents change here.
  Loaded() = std::move(settings);
}

const ServicesSettings& ServicesSettings::Get() {
  if (!Loaded()) Reload();
  return *Loaded();
}

}  // namespace Pelkin
