#include "src/services/config/services_settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace Pelkin {
namespace {
std::optional<ServicesSettings>& Loaded() {
  static std::optional<ServicesSettings> settings;
  return settings;
}
}  // namespace

void ServicesSettings::Reload() {
  ServicesSettings settings;
  if (std::optional<std::string> text = eng::Assets::ReadText(kAssetPath)) {
    std::string error;
    if (!eng::FromJson(*text, settings, &error))
      eng::Log::Error(std::string("Services settings ignored, ") + kAssetPath + " is not valid: " + error);
  }
  Loaded() = std::move(settings);
}

const ServicesSettings& ServicesSettings::Get() {
  if (!Loaded()) Reload();
  return *Loaded();
}

}  // namespace Pelkin
