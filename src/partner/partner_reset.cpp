#include "src/partner/partner_reset.h"

#include "src/partner/messager.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/partner_overlay.h"
#include "src/partner/partner_sdk_bridge.h"
#include "src/partner/partner_settings.h"

namespace Pelkin {

void ResetPartnerLayer() {
  MyAdsManager::ResetForTests();
  PartnerSdkBridge::ResetForTests();
  Messager::ResetForTests();
  PartnerSettings::ResetForTests();
  PartnerOverlay::ResetForTests();
}

}  // namespace Pelkin
