/*
 * Answers whether hits may leave, from the player's agreement or else the partner's switch.
 */
#include "src/services/analytics/privacy_consent.h"

#include "src/partner/my_ads_manager.h"

namespace Pelkin {

void PrivacyConsent::Give() { given_ = true; }

bool PrivacyConsent::Given() {
  if (given_) return true;
  const auto state = MyAdsManager::GetAdState(kSwitch);
  // An empty state counts as the switch being off, and must be tested before state[0] is read.
  return state.empty() || state[0] != "1";
}

void PrivacyConsent::ResetForTests() { given_ = false; }

}  // namespace Pelkin
