/*
 * Draws one slot of the shop and carries out its purchase or free claim. InitShopButton rebuilds
 * the slot's look from the `owned` flag, the coin balance and the animals in the current room, so
 * it has to run again when one of these changes. Buy and Claim share one path: refuse what is
 * owned or already lives in the room, spawn through World, and after that success record the sale,
 * mark the offer owned and close the shop. Furniture reads `owned` back from SavedData, while eggs
 * are also checked against the room itself.
 */
#include "src/shop/shop_item_data.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "engine/ui/text.h"
#include "src/animals/animal_types.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"
#include "src/shop/shop_controller.h"
#include "src/shop/spent_coin.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {
// At the slot's factor of 0.45 x 1.8 = 0.81, art of 200 x 100 pixels gets a rect of 162 x 81.
void SetNativeSize(eng::Image& img, float factor) {
  const eng::Vec2 n = eng::Draw::NativeSize(img.sprite);
  // Without a known sprite size the rect keeps the size it has instead of collapsing to zero.
  if (n.x <= 0 || n.y <= 0) return;
  if (auto* rect = eng::RectTransform::Of(img.gameObject())) rect->sizeDelta = {n.x * factor, n.y * factor};
}

// Fitted into `box`, aspect kept.
void FitInto(eng::Image& img, eng::Vec2 box) {
  const eng::Vec2 n = eng::Draw::NativeSize(img.sprite);
  if (n.x <= 0 || n.y <= 0) return;
  // The tighter side decides: art of 200 x 100 in a box of 100 x 100 gives min(0.5, 1) = 0.5, so
  // 100 x 50.
  const float f = std::min(box.x / n.x, box.y / n.y);
  if (auto* rect = eng::RectTransform::Of(img.gameObject())) rect->sizeDelta = {n.x * f, n.y * f};
}

// Fully drawn while an adult of the kind lives in the room, faded otherwise.
constexpr float kMissingParentAlpha = 0.35f;
}  // namespace

// A key that was never written reads as 0, hence not owned. For an egg neither branch applies and
// the flag stays as it is.
void ShopItemData::SyncOwnedFromStore() {
  if (spawnData.spawnType == SpawnType::Toy) owned = SavedData::GetInt(std::string(ToyTypeName(spawnData.toyType)), 0) == 1;
  else if (spawnData.spawnType == SpawnType::Bed) owned = SavedData::GetInt("Bed" + std::to_string(spawnData.bedType), 0) == 1;
}

void ShopItemData::InitShopButton() {
  eng::Image* picture = active.Get();
  eng::SkeletonImage* grown = grownUpPicture.Get();
  if (picture) {
    // Back to the plain egg first: an earlier call may have faded the picture or disabled it in
    // favour of the grown animal.
    picture->sprite = egg;
    picture->color = eng::Color::White();
    picture->SetEnabled(true);
    if (pictureFit.x > 0) FitInto(*picture, pictureFit);
    else SetNativeSize(*picture, kNativeToSlot * kPictureScale);
  }
  if (eng::GameObject* mark = ownedMark.Get()) mark->SetActive(owned);
  const World* room = World::instance;
  for (int i = 0; i < 2; ++i)
    if (eng::SkeletonImage* parent = parentPictures[i].Get()) {
      // With no room loaded both parents count as missing and are drawn faded.
      const bool here = room && room->GetAnimalLifeType(std::string(AnimalTypeName(parentKinds[i]))) == AnimalLifeTypes::Adult;
      parent->color.a = here ? 1 : kMissingParentAlpha;
    }
  if (grown) grown->SetEnabled(false);
  eng::GameObject* button = priceButton.Get();
  // Each kind lives in the room once: a kind that came another way is not offered again.
  const bool available = !owned && !KindLivesInRoom();
  // The price button needs both conditions; the video and claim buttons below depend on
  // `available` alone.
  const bool onSale = canPurchase && available;
  if (button) button->SetActive(onSale);
  for (eng::GameObject* other : {videoButton.Get(), claimButton.Get()})
    if (other) other->SetActive(available);
  // An offer that is not sold for coins starts half faded; the end of this method undoes that once
  // the kind lives in the room.
  if (!canPurchase && picture) picture->color.a = 0.5f;
  if (grown && picture) grown->color.a = picture->color.a;
  if (onSale) {
    if (LerpScale* pulse = pricePulse.Get()) {
      // A pulse starts from Neutral only, so refreshing the slot does not restart one that is
      // already running.
      if (ShopController::Balance() < price) pulse->EndLerp();
      else if (pulse->lerpState == LerpState::Neutral) pulse->StartCustomLerp(LerpState::Lerp, 2.8f, 0, 0.2f, 0);
    }
    if (eng::Text* label = priceField.Get()) label->text = std::to_string(price);
  }
  const World* w = World::instance;
  if (!picture || !w) return;
  // The lookup goes by the picture object's name, so renaming that object breaks the switch from
  // egg to grown animal.
  const AnimalLifeTypes life = w->GetAnimalLifeType(picture->gameObject().name);
  if (life == AnimalLifeTypes::Null) return;
  if (life == AnimalLifeTypes::Adult && grown) {
    picture->SetEnabled(false);
    grown->SetEnabled(true);
  }
  // A kind that is present, at whatever stage of life, is shown at full strength.
  picture->color.a = 1;
  if (grown) grown->color.a = 1;
}

bool ShopItemData::KindLivesInRoom() const {
  const World* w = World::instance;
  return w && spawnData.spawnType == SpawnType::Animal && w->AnimalExists(spawnData.animalType);
}

bool ShopItemData::Buy(bool bVideo) {
  if (owned) return false;
  World* w = World::instance;
  if (KindLivesInRoom()) {
    eng::Log::Info("Shop: a " + std::string(AnimalTypeName(spawnData.animalType)) + " already lives in the room; not sold");
    return false;
  }
  // Placing comes before paying, so a failed spawn costs nothing. A non-null `placed` also proves
  // that `w` is set, which the code below relies on.
  eng::GameObject* placed = w ? w->SpawnObject(spawnData) : nullptr;
  if (!placed) {
    eng::Log::Warning("Shop: the " + name + " could not be placed; nothing was bought");
    return false;
  }
  if (spawnData.spawnType == SpawnType::Animal) SavedData::SetInt(AnimalTypeName(spawnData.animalType), 0);
  SoundController::Play(Sounds::Buy);
  if (eng::GameObject* button = priceButton.Get()) button->SetActive(false);
  // A video purchase skips both the charge and the flying coins; everything else is the same.
  if (!bVideo)
    if (eng::GameObject* barObj = World::coinsBar.Get())
      if (auto* bar = barObj->GetComponent<CoinsBar>()) {
        bar->RemoveCoins(price);
        SpentCoin::Launch(price, placed->transform().position());
      }
  owned = true;
  w->ShopClose();
  // Furniture is done here; the analytics events below are for animals.
  if (spawnData.spawnType != SpawnType::Animal) return true;
  const std::string id = std::to_string(w->animalId);
  AnalyticsWrapper::TrackEventOnce("PetPurchased", "Pet Purchased", id, GoogleAnalytics::NO_VALUE);
  GoogleAnalytics::TrackEvent("Pet Purchased", id, "", GoogleAnalytics::NO_VALUE);
  return true;
}

bool ShopItemData::Claim() {
  if (owned) return false;
  World* w = World::instance;
  if (KindLivesInRoom()) {
    eng::Log::Info("Shop: a " + std::string(AnimalTypeName(spawnData.animalType)) + " already lives in the room; not claimed");
    return false;
  }
  // As in Buy, a failed placement leaves `owned` false, so the offer can be claimed again.
  if (!w || !w->SpawnObject(spawnData)) {
    eng::Log::Warning("Shop: the " + name + " egg could not be placed; nothing was claimed");
    return false;
  }
  if (spawnData.spawnType == SpawnType::Animal) SavedData::SetInt(AnimalTypeName(spawnData.animalType), 0);
  SoundController::Play(Sounds::Buy);
  owned = true;
  w->ShopClose();
  return true;
}

}  // namespace Pelkin
