// The room controller's popups: creating them, the privacy policy, the menu's partner buttons and
// closing the shop.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/partner/panel_ad_controller.h"
#include "src/partner/partner_sdk_bridge.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"
#include "src/shop/new_item_notification.h"
#include "src/shop/shop_controller.h"
#include "src/ui/popups/popup_controller.h"

namespace Pelkin {

// Turns the enum value into an index into templatesPopup and builds that template under the
// canvas. Returns null for an unknown kind, an empty template name or a failed creation, so
// callers must check the result.
eng::GameObject* World::CreatePopup(Popups popup, Machine* machine) {
  const int index = static_cast<int>(popup);
  // The range tests come first so that a bad index never reaches the subscript: with 5 templates,
  // 5 stops here, while 4 passes if its name is not empty.
  if (index < 0 || index >= static_cast<int>(templatesPopup.size()) || templatesPopup[index].empty()) {
    eng::Log::Warning("CreatePopup: no popup template for kind " + std::to_string(index));
    return nullptr;
  }
  eng::GameObject* obj = eng::Templates::Create(templatesPopup[index], {0, 0, 0}, canvas.Get());
  if (!obj) return nullptr;
  if (eng::GameObject* parent = canvas.Get()) obj->SetParent(parent, false);
  // The machine is set only after Create returns, so nothing the popup runs during creation can
  // read it from the controller; a popup without a PopupController ignores it.
  if (machine)
    if (auto* controller = obj->GetComponent<PopupController>()) controller->machine = machine;
  return obj;
}

void World::PrivacyPolicy() {
  SoundController::Play(Sounds::ButtonClick);
  if (PopupController* popup = privacyPolicy.Get()) popup->gameObject().SetActive(true);
  ShowPanelAd(false);
}

void World::ClosePrivacyPolicy() {
  // On a first run the ShowPanelAd(false) from PrivacyPolicy stays in force; later runs reverse it
  // here.
  if (!SavedData::first_run) ShowPanelAd(true);
}

void World::ClickAbout() { PartnerSdkBridge::CallSdk(PartnerSdkBridge::kAboutCommand, {}); }

void World::ClickVozeDor() { PartnerSdkBridge::CallSdk(PartnerSdkBridge::kFeaturedCommand, {}); }

void World::Shop() {
  GoogleAnalytics::TrackPageview("Shop");
  if (eng::GameObject* shop = selectedShop.Get()) shop->SetActive(true);
  DeactivateNoDecorateGroup();
  ShopController* controller = ShopController::instance;
  if (controller) controller->RefreshShop();
  if (controller)
    if (NewItemNotification* badge = controller->notification.Get()) badge->HidePermanent();
  SoundController::Play(Sounds::ButtonClick);
  if (eng::GameObject* button = shopButton.Get()) button->transform().SetLocalScale(eng::Vec3::One());
  AnalyticsWrapper::TrackEventOnce("OpenedShop", "Opened Shop", "", GoogleAnalytics::NO_VALUE);
}

// Undoes Shop: the room's group comes back and popupActive is cleared even when the shop object or
// its controller is gone.
void World::ShopClose() {
  if (eng::GameObject* shop = selectedShop.Get()) shop->SetActive(false);
  ActivateNoDecorateGroup();
  popupActive = false;
  if (ShopController* controller = ShopController::instance) {
    controller->RefreshShop();
    controller->CanPurchaseNewEgg();
  }
  GoogleAnalytics::TrackPageview("Room");
}

}  // namespace Pelkin
