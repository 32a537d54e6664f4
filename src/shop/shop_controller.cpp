/*
 * Sells eggs from the world's offer list and beds and toys from the controller's own lists, and
 * keeps the slots in step with the coins and the store. Buy, Claim and BuyFurniture each choose a
 * record and leave the purchase itself to it; only when the record reports success does Completed
 * refresh the slots and save. Video reaches the same path later, through a callback into Buy.
 * These paths share lastPurchaseFrame_, so a success in one blocks the others for the rest of that
 * frame.
 */
#include "src/shop/shop_controller.h"

#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/strings.h"
#include "engine/ui/image.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/store/saved_data.h"
#include "src/core/events/game_signals.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/core/audio/sound_controller.h"
#include "src/machine/popup_matching_scheme.h"
#include "src/partner/dialog_mgr.h"
#include "src/partner/game_event.h"
#include "src/partner/messager.h"
#include "src/partner/my_ads_manager.h"
#include "src/shop/new_item_notification.h"
#include "src/shop/shop_item_data.h"

namespace Pelkin {

void ShopController::DescribeFields(eng::FieldSink& out) const {
  int owned = 0;
  if (const World* w = World::instance)
    for (const ShopItemData& rec : w->shopItems) owned += rec.owned ? 1 : 0;
  out.Add("owned", owned);
  int furniture = 0;
  for (auto* list : {&beds, &toys})
    for (const ShopItemData& rec : *list) furniture += rec.owned ? 1 : 0;
  out.Add("ownedBedsAndToys", furniture);
  out.Add("section", static_cast<int>(section));
}

void ShopController::Awake() {
  instance = this;
  coinsLanded_ = Signals::coinsLanded.Subscribe([this](const CoinsLanded&) {
    if (World* world = World::instance) world->CheckForItemsToBuy();
    RefreshShop();
  });
}

void ShopController::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The handler captures a raw this, so the subscription must end before the component does.
  coinsLanded_.Reset();
}

int ShopController::Balance() {
  if (eng::GameObject* barObj = World::coinsBar.Get())
    if (const auto* bar = barObj->GetComponent<CoinsBar>()) return bar->value;
  // Reached when either the bar object or its CoinsBar component is absent; a balance that was
  // never stored reads as 0.
  return SavedData::GetInt("Coins", 0);
}

// Returns the first record of that name, owned or not. The pointer leads into World::shopItems, so
// don't keep it across a change to that vector.
ShopItemData* ShopController::Find(ShopItem item) {
  World* w = World::instance;
  if (!w) return nullptr;
  for (ShopItemData& rec : w->shopItems)
    if (rec.name == ShopItemName(item)) return &rec;
  return nullptr;
}

void ShopController::RefreshShop() {
  if (World* w = World::instance)
    for (ShopItemData& rec : w->shopItems) rec.InitShopButton();
  for (auto* list : {&beds, &toys})
    for (ShopItemData& rec : *list) {
      // A gift can make a toy owned in the store without touching this record, so the flag is
      // synced before the button is set up from it.
      rec.SyncOwnedFromStore();
      rec.InitShopButton();
    }
}

void ShopController::ShowSection(ShopSection s) {
  section = s;
  for (int i = 0; i < kShopSectionCount; ++i) {
    const bool shown = i == static_cast<int>(s);
    if (eng::GameObject* list = sectionLists[i].Get()) list->SetActive(shown);
    if (eng::GameObject* tab = sectionTabs[i].Get()) {
      // The chosen tab is fully bright; the others wait, dimmed.
      if (auto* img = tab->GetComponent<eng::Image>()) img->color = shown ? eng::Color::White() : eng::Color(0.82f, 0.78f, 0.74f, 1);
    }
  }
}

ShopItemData* ShopController::FindFurniture(const std::string& name) {
  for (auto* list : {&beds, &toys})
    for (ShopItemData& rec : *list)
      if (rec.name == name) return &rec;
  return nullptr;
}

void ShopController::BuyFurniture(const std::string& name) {
  if (lastPurchaseFrame_ == eng::Time::frameCount) return;
  ShopItemData* rec = FindFurniture(name);
  if (!rec) return;
  // Synced again just before paying, so a toy revealed since the last refresh is not charged for.
  rec->SyncOwnedFromStore();
  if (rec->owned) return;
  // A balance equal to the price is enough: 100 coins buy an item priced 100.
  if (Balance() < rec->price) {
    DialogMgr::ShowDialog(eng::Tr("shop.not_enough_coins"));
    return;
  }
  // A refused purchase leaves the frame unstamped, so another attempt in the same frame is still
  // allowed.
  if (!rec->Buy(false)) return;
  lastPurchaseFrame_ = eng::Time::frameCount;
  Completed();
}

void ShopController::ShowScheme() {
  World* w = World::instance;
  if (!w) return;
  w->ShopClose();
  if (PopupMatchingScheme* scheme = w->machineSchemePopup.Get()) {
    scheme->Init();
    scheme->Show();
  }
  SoundController::Play(Sounds::ButtonClick);
}

void ShopController::CanPurchaseNewEgg() {
  World* w = World::instance;
  NewItemNotification* badge = notification.Get();
  if (!w || !badge) return;
  const int coins = Balance();
  bool any = false;
  for (const ShopItemData& rec : w->shopItems) {
    // Offers not sold for coins, already owned, too dear, or whose kind already lives in the room
    // give no reason for a badge.
    if (!rec.canPurchase || rec.owned || coins < rec.price || rec.KindLivesInRoom()) continue;
    // Set before the badge and acknowledgement checks, so an affordable egg the player has already
    // acknowledged still prevents the Hide at the end.
    any = true;
    // A badge that is showing or resting is left exactly as it is.
    if (badge->state != NotificationState::CanBeEnabled) return;
    bool hasAdult = false;
    for (const auto& a : w->animals)
      if (const AnimalBehaviour* b = a.Get(); b && b->data.lifeType == AnimalLifeTypes::Adult) hasAdult = true;
    // An acknowledged egg only passes the turn on: with 500 coins, an acknowledged egg at 300 and
    // a new one at 400, the badge shows the second.
    if (hasAdult && !NewItemNotification::Acknowledged(rec.egg)) {
      badge->Show(NotificationType::NewShopItem, rec.egg);
      return;
    }
  }
  if (!any) badge->Hide();
}

void ShopController::Buy(ShopItem item, bool bVideo) {
  ShopItemData* first = Find(item);
  // Reported ahead of the frame check, so a tap that buys nothing is reported too.
  if (first && !first->tapReport.empty()) MyAdsManager::ReportData(first->tapReport, "", "", "", "");
  if (lastPurchaseFrame_ == eng::Time::frameCount) return;
  World* w = World::instance;
  if (!w) return;
  ShopItemData* taken = nullptr;
  for (ShopItemData& rec : w->shopItems) {
    // Several records may share a name, so owned ones are skipped and the search goes on to the
    // next.
    if (rec.name != ShopItemName(item) || rec.owned) continue;
    if (bVideo ? rec.videoPlacement == 0 : !rec.canPurchase) continue;  // not a way this offer is had
    // The video stands in for payment, so the balance is not looked at.
    if (bVideo) {
      taken = &rec;
      break;
    }
    if (Balance() < rec.price) {
      DialogMgr::ShowDialog(eng::Tr("shop.not_enough_coins"));
      continue;
    }
    taken = &rec;
    break;
  }
  if (!taken || !taken->Buy(bVideo)) return;
  Owned(*taken);
  // The partner's video-egg buttons hide themselves once their egg is owned.
  if (taken->videoPlacement != 0) Messager::Broadcast(GameEvent::CheckPetButton);
}

void ShopController::Claim(ShopItem item) {
  // Claims obey the same one-per-frame rule as purchases, although they cost no coins.
  if (lastPurchaseFrame_ == eng::Time::frameCount) return;
  ShopItemData* rec = Find(item);
  if (!rec || !rec->claimable || !rec->Claim()) return;
  Owned(*rec);
}

void ShopController::Owned(const ShopItemData& rec) {
  lastPurchaseFrame_ = eng::Time::frameCount;
  // Stored before Completed, whose save then includes this flag.
  SavedData::SetInt("Shop" + rec.name, 1);
  Completed();
}

void ShopController::Completed() {
  // The save comes last, so it also takes in whatever the refresh may have stored.
  RefreshShop();
  SavedData::Save();
}

void ShopController::Video(ShopItem item) {
  const ShopItemData* rec = Find(item);
  if (!rec || rec->videoPlacement == 0) return;
  // The video ends at some later time, when the shop may be gone, so the callback holds a Ref and
  // checks it. It keeps the item rather than the record pointer, and Buy looks the offer up
  // afresh.
  eng::Ref<ShopController> self(this);
  MyAdsManager::ShowAVideo(static_cast<MyAdID>(rec->videoPlacement), [self, item] {
    if (ShopController* shop = self.Get()) shop->Buy(item, true);
  });
}

}  // namespace Pelkin
