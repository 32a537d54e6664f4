/*
 * Chooses between two policy texts once, at start, by the configured account.
 */
#include "src/ui/popups/privacy_policy_controller.h"

#include "engine/core/game_object.h"
#include "src/services/config/app_config.h"

namespace Pelkin {

void PrivacyPolicyController::Start() {
  eng::GameObject* pelkin = contentPelkin.Get();
  eng::GameObject* sister = contentBrinmoquill.Get();
  // For any other account both texts keep the visibility they already had.
  if (AppConfig::account != AppConfig::ACCOUNT_PELKIN && AppConfig::account != AppConfig::ACCOUNT_BRINMOQUILL) return;
  const bool showPelkin = AppConfig::account == AppConfig::ACCOUNT_PELKIN;
  if (pelkin) pelkin->SetActive(showPelkin);
  if (sister) sister->SetActive(!showPelkin);
}

}  // namespace Pelkin
