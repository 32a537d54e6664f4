#pragma once
// One offer of the shop and its slot in the panel: what it costs, what buying spawns, whether it is
// owned, and the slot's picture and buttons. The eggs live in World::shopItems (one per ShopItem,
// in value order), the beds and toys in ShopController; the slot objects are made by the shop
// panel.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/core/world/spawn_data.h"

namespace eng {
class GameObject;
class Image;
class SkeletonImage;
class Text;
}  // namespace eng

namespace Pelkin {

class LerpScale;

struct ShopItemData {
  std::string name;  // the ShopItem name ("Cow"); the lookup key
  int price = 0;     // coins
  eng::Ref<eng::Text> priceField;           // the price label, last child of the price button
  eng::Ref<eng::GameObject> priceButton;    // the buy button
  eng::Ref<LerpScale> pricePulse;           // pulses the price button while the coins suffice
  eng::Ref<eng::GameObject> videoButton;    // cow, elephant and horse: had for a watched video
  eng::Ref<eng::GameObject> claimButton;    // the six specials: claimed for free
  eng::Ref<eng::GameObject> uiGO;           // the slot
  SpawnData spawnData;                      // an egg of the offer's kind
  bool canPurchase = false;                 // on sale for coins
  int videoPlacement = 0;                   // given for a watched rewarded video of it; 0 for none
  bool claimable = false;                   // claimed for free
  std::string tapReport;                    // partner analytics key reported on each purchase asked for
  bool owned = false;
  std::string egg;      // the egg picture (asset path); its name keys the badge's memory
  std::string grownUp;  // the grown animal's skin, drawn from its parts by grownUpPicture
  eng::Ref<eng::Image> active;  // the slot's picture, named after the animal kind
  // Shown instead of the egg once an adult of the kind lives in the room.
  eng::Ref<eng::SkeletonImage> grownUpPicture;
  // Beds and toys: the mark shown once owned, and the box (reference pixels) their picture is
  // fitted into instead of being drawn at its native size.
  eng::Ref<eng::GameObject> ownedMark;
  eng::Vec2 pictureFit{0, 0};
  // A kind only the machine makes: its two parents drawn on the card, each faded while no adult of
  // its kind lives in the room.
  AnimalTypes parentKinds[2] = {AnimalTypes::None, AnimalTypes::None};
  eng::Ref<eng::SkeletonImage> parentPictures[2];

  // A bed or a toy (not an egg).
  bool IsFurniture() const { return spawnData.spawnType == SpawnType::Bed || spawnData.spawnType == SpawnType::Toy; }
  // Beds and toys: `owned` from the room's ownership keys (the ToyType name, "Bed" + index), so a
  // toy a gift revealed, or a bed put away, shows as it is.
  void SyncOwnedFromStore();

  // The slot's look for the current balance and room (egg or grown-up, faded, pulsing price).
  void InitShopButton();
  // Spawns the egg, takes the price unless bVideo, marks it owned and closes the shop. Nothing
  // when owned, when the kind already lives in the room (a second egg would replace it in the
  // store) or when the egg could not be placed (logged: no coins go without an egg).
  bool Buy(bool bVideo);
  // The same without coins.
  bool Claim();
  // An animal of the offer's kind is in the room already (each kind lives there once).
  bool KindLivesInRoom() const;

  // The slot picture's size: its native size x kNativeToSlot (reference pixels per pixel of the
  // art) x kPictureScale.
  static constexpr float kNativeToSlot = 0.45f;
  static constexpr float kPictureScale = 1.8f;
};

}  // namespace Pelkin
