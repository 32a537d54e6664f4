/*
 * Runs each part's own ResetForTests in turn; a new part that keeps state needs a call here too,
 * or its state survives the reset.
 */
#include "src/partner/partner_reset.h"

#include "src/partner/messager.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/partner_overlay.h"
#include "src/partner/partner_sdk_bridge.h"
#include "src/partner/partner_settings.h"
#include "src/ui/popups/parental_gate.h"

namespace Pelkin {

void ResetPartnerLayer() {
  MyAdsManager::ResetForTests();
  PartnerSdkBridge::ResetForTests();
  Messager::ResetForTests();
  PartnerSettings::ResetForTests();
  PartnerOverlay::ResetForTests();
  ParentalGate::ResetForTests();
}

}  // namespace Pelkin
