#pragma once
// The shop's logic: buying, claiming and the video offers, the look of every slot, and the shop
// button's new-item badge. The offers themselves are World::shopItems; one controller per room
// (on the shop panel), reached through `instance`.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/shop/shop_item.h"

namespace Pelkin {

class NewItemNotification;
struct ShopItemData;

class ShopController : public eng::Component {
 public:
  const char* TypeName() const override { return "ShopController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline ShopController* instance = nullptr;
  eng::Ref<NewItemNotification> notification;  // the badge on the shop button

  // InitShopButton on every offer.
  void RefreshShop();
  // Shows the badge with the first affordable, unacknowledged egg (only with an adult in the room
  // and while the badge may show); hides it when nothing is affordable.
  void CanPurchaseNewEgg();
  // Buys the first matching offer that is not owned: for coins, or without them for a video. Too
  // few coins shows the partner dialog and changes nothing. One purchase a frame: a second tap in
  // the frame of a purchase (the shop is closing) is ignored.
  void Buy(ShopItem item, bool bVideo);
  void Claim(ShopItem item);

  void BuyPuppy() { Buy(ShopItem::Puppy, false); }
  void BuyCow() { Buy(ShopItem::Cow, false); }
  void BuyElephant() { Buy(ShopItem::Elephant, false); }
  void BuyHorse() { Buy(ShopItem::Horse, false); }
  void BuyBunny() { Buy(ShopItem::Bunny, false); }
  void BuyPanda() { Buy(ShopItem::Panda, false); }
  void BuyBear() { Buy(ShopItem::Bear, false); }
  void BuyBoar() { Buy(ShopItem::Boar, false); }
  void VideoCow();
  void VideoElephant();
  void VideoHorse();
  void ClaimDeer() { Claim(ShopItem::Deer); }
  void ClaimZebra() { Claim(ShopItem::Zebra); }
  void ClaimSheep() { Claim(ShopItem::Sheep); }
  void ClaimUnicorn() { Claim(ShopItem::Unicorn); }
  void ClaimDragon() { Claim(ShopItem::Dragon); }
  void ClaimUniCat() { Claim(ShopItem::Unicat); }

  // The credited coin balance (the room's coin bar; the store's "Coins" without one).
  static int Balance();
  // The offer record named like the item, or null.
  static ShopItemData* Find(ShopItem item);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Video(ShopItem item);
  // After a purchase or claim: "Shop" + name stored with the rest, the slots refreshed, and the
  // store written now so the purchase is on disk as one whole.
  void Owned(const ShopItemData& rec);
  int64_t lastPurchaseFrame_ = -1;
};

}  // namespace Pelkin
