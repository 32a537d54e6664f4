#pragma once
// The shop's logic: buying, claiming and the video offers, the look of every slot, the three
// sections (eggs, beds, toys) and the shop button's new-item badge. The eggs are World::shopItems;
// the beds and toys are held here. One controller per room (on the shop panel), reached through
// `instance`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/events/signal.h"
#include "src/shop/shop_item.h"
#include "src/shop/shop_item_data.h"

namespace Pelkin {

class NewItemNotification;

enum class ShopSection { Eggs = 0, Beds = 1, Toys = 2 };
inline constexpr int kShopSectionCount = 3;

class ShopController : public eng::Component {
 public:
  const char* TypeName() const override { return "ShopController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline ShopController* instance = nullptr;
  eng::Ref<NewItemNotification> notification;  // the badge on the shop button
  std::vector<ShopItemData> beds, toys;         // the catalogue's beds and toys (toys in reveal order)
  ShopSection section = ShopSection::Eggs;      // the section shown
  // Per section: its list (shown only while it is the section) and its tab (drawn raised then).
  eng::Ref<eng::GameObject> sectionLists[kShopSectionCount];
  eng::Ref<eng::GameObject> sectionTabs[kShopSectionCount];

  // Shows one section's list and raises its tab.
  void ShowSection(ShopSection s);

  // InitShopButton on every offer.
  void RefreshShop();
  // Shows the badge with the first affordable, unacknowledged egg (only with an adult in the room
  // and while the badge may show); hides it when nothing is affordable.
  void CanPurchaseNewEgg();
  // Buys the first matching offer that is not owned: for coins, or without them for a video. Too
  // few coins shows the partner dialog and changes nothing. One purchase a frame: a second tap in
  // the frame of a purchase (the shop is closing) is ignored. Only in a way the catalogue gives the
  // offer (coins, or its video placement).
  void Buy(ShopItem item, bool bVideo);
  // Takes the offer without coins, when the catalogue lets it be claimed free.
  void Claim(ShopItem item);
  // Asks for the offer's rewarded video; once it is watched to the end, Buy(item, true). Nothing
  // for an offer without a video placement.
  void Video(ShopItem item);
  // Buys the bed or toy of that name ("Bed3", "Trampoline") for coins: the same whole purchase as
  // an egg (coins, ownership and place in one store write), then the room enters decoration mode
  // to place it. Nothing when owned (a toy a gift revealed is owned); too few coins shows the
  // partner dialog. One purchase a frame.
  void BuyFurniture(const std::string& name);
  // A card of a kind only the machine makes: closes the shop and opens the machine's scheme.
  void ShowScheme();

  void BuyPuppy() { Buy(ShopItem::Puppy, false); }
  void BuyCow() { Buy(ShopItem::Cow, false); }
  void BuyElephant() { Buy(ShopItem::Elephant, false); }
  void BuyHorse() { Buy(ShopItem::Horse, false); }
  void BuyBunny() { Buy(ShopItem::Bunny, false); }
  void BuyPanda() { Buy(ShopItem::Panda, false); }
  void BuyBear() { Buy(ShopItem::Bear, false); }
  void BuyBoar() { Buy(ShopItem::Boar, false); }
  void VideoCow() { Video(ShopItem::Cow); }
  void VideoElephant() { Video(ShopItem::Elephant); }
  void VideoHorse() { Video(ShopItem::Horse); }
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
  // The bed or toy record of that name, or null.
  ShopItemData* FindFurniture(const std::string& name);

  void Awake() override;
  void OnDestroy() override;

 private:
  // Landed coins change what the player can afford: the egg offer and the slots' looks.
  Connection coinsLanded_;
  // After a purchase or claim: "Shop" + name stored with the rest, then Completed.
  void Owned(const ShopItemData& rec);
  // The slots refreshed and the store written now, so the purchase is on disk as one whole.
  void Completed();
  int64_t lastPurchaseFrame_ = -1;
};

}  // namespace Pelkin
