// The animal catalogue as the room sees it: which animals exist and in which stage, registering
// grown animals, and the pool of ready-made animal skeletons.
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_skin.h"
#include "src/care/item_food_box.h"
#include "src/care/item_milk_bottle.h"
#include "src/core/world/world.h"
#include "src/minigames/shell/games_manager.h"

namespace Pelkin {

AnimalBehaviour* World::FindAnimalByID(int id) const {
  for (const auto& a : animals)
    if (auto* b = a.Get(); b && b->data.id == id) return b;
  return nullptr;
}

// An adult's record is built when it starts; until then its kind reads as None and it is skipped.
AnimalLifeTypes World::GetAnimalLifeType(std::string_view skin) const {
  AnimalLifeTypes result = AnimalLifeTypes::Null;
  for (const auto& a : animals) {
    auto* b = a.Get();
    if (!b || b->data.type == AnimalTypes::None) continue;
    if (AnimalTypeName(b->data.type) == skin) {
      result = b->data.lifeType;
      break;
    }
  }
  // An egg or newborn wins: it may share the frame with the adult it is growing into.
  for (const auto& a : babyAnimals)
    if (auto* b = a.Get(); b && AnimalTypeName(b->data.type) == skin) return b->data.lifeType;
  return result;
}

bool World::IsSkinActive(std::string_view skin) const {
  for (const auto& a : animals)
    if (auto* b = a.Get(); b && AnimalTypeName(b->data.type) == skin) return b->data.lifeType == AnimalLifeTypes::Adult;
  return false;
}

void World::AddNewAnimal(AnimalBehaviour* animal) {
  if (!instance || !animal) return;
  instance->animals.emplace_back(animal);
  // The shop re-evaluates its new-egg notice here (ShopController::CanPurchaseNewEgg) once the shop exists.
  if (GamesManager* games = GamesManager::instance) games->TryShowNotification();
  if (instance->machine) {
    // The hint popup tries a hint (PopupMatchingHint::TryShowHint) and the machine picks its idle
    // animation (Machine::SetMachineIdleAnim) here once the matching machine exists.
  }
}

void World::ActivateMilkBottleUI() {
  // Grown-up or destroyed newborns leave empty handles until their removal is flushed.
  std::erase_if(newbornsHatched, [](const eng::Ref<AnimalBabyBehaviour>& r) { return !r.Get(); });
  milkBottleOffered = !newbornsHatched.empty();
  if (ItemMilkBottle* bottle = milkBottle.Get()) {
    if (milkBottleOffered)
      bottle->ShowWithDelay();
    else
      bottle->Hide();
  }
}

void World::SetBabyCollidersActive(bool active) {
  for (const auto& ref : babyAnimals)
    if (const AnimalBabyBehaviour* b = ref.Get())
      if (auto* c = b->gameObject().GetComponentInChildren<eng::CircleCollider2D>()) c->SetEnabled(active);
}

void World::ResetDraggableItems() {
  ItemBehaviour* items[] = {uiFoodBox ? uiFoodBox->GetComponent<ItemFoodBox>() : nullptr, milkBottle.Get()};
  for (ItemBehaviour* item : items)
    if (item && item->state == ItemState::Dragging) item->CancelInteraction();
}

void World::BuildSkeletonPool() {
  skeletons.clear();
  skeletonIndex = 0;
  std::shared_ptr<const eng::SkeletonData> data = eng::SkeletonLoader::Load(skeletonDataToLoad);
  skeletons.reserve(kAnimalSkinCount);
  for (int i = 0; i < kAnimalSkinCount; ++i) skeletons.push_back(std::make_shared<eng::Skeleton>(data));
}

std::shared_ptr<eng::Skeleton> World::NextSkeleton() {
  if (skeletonIndex >= 0 && skeletonIndex < static_cast<int>(skeletons.size()))
    return skeletons[static_cast<size_t>(skeletonIndex++)];
  eng::Log::Warning("The animal skeleton pool is used up (" + std::to_string(skeletons.size()) +
                    " instances); making another");
  ++skeletonIndex;
  return std::make_shared<eng::Skeleton>(eng::SkeletonLoader::Load(skeletonDataToLoad));
}

}  // namespace Pelkin
