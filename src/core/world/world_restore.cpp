// The room restore: World::LoadData rebuilds the room from the store in a fixed order, then adds
// the trash that piled up while the player was away.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/wall_clock.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/care/bed_kind.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/saveable.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/shop/decoratable.h"
#include "src/shop/decoration.h"
#include "src/shop/items_display.h"
#include "src/shop/shop_controller.h"
#include "src/toys/toy_swing.h"
#include "src/toys/toy_type.h"

namespace Pelkin {
static_assert(World::kBedKinds == BedKind::kCount, "every bed kind has its authored numbers");

namespace {
constexpr int kSecondsPerTrashPeriod = 300;  // one piece per animal every five minutes away
// Restored standing objects and animals keep this far from the room's ends, as walking targets do:
// the walls stand 1 inside the ends.
constexpr float kStandInset = 2;
// Where the clothes rack stands: towards the left end, right of the swing and against the back
// wall, clear of the left scroll button and the food box when the room is scrolled to that end.
constexpr float kClothesRackX = -5.4f, kClothesRackZ = 2.5f;

// A stored toy coordinate, or none when it is missing or not a number of any room (the same bound
// as other stored places).
std::optional<float> ToyCoordinate(const std::string& key) {
  const std::optional<std::string> text = SavedData::GetString(key, std::nullopt);
  const std::optional<double> v = text ? eng::Culture::ParseNumber(*text) : std::nullopt;
  if (!v || !std::isfinite(*v) || std::fabs(*v) > World::kMaxCoordinate) return std::nullopt;
  return static_cast<float>(*v);
}

// Creates `templateName` at `p` (height from the floor) under the room's game parent and gives it a
// Saveable with that key and a Decoratable of `kind`. Toys and the machine widen the room to where
// they stand (their x is already bounded when read); a bed is kept inside the room as it is. Null
// (logged) when the template is missing.
eng::GameObject* RestoreStandingAt(World& w, const std::string& templateName, const std::string& key, eng::Vec3 p,
                                   SpawnType kind) {
  if (kind == SpawnType::Bed) p.x = w.ClampIntoRoom(p.x, kStandInset);
  eng::GameObject* obj = eng::Templates::Create(templateName, {p.x, w.GetYFromZ(p.z), p.z}, w.gameParent.Get());
  if (!obj) {
    eng::Log::Warning("Restore: '" + key + "' is owned but its template '" + templateName + "' is missing; skipped");
    return nullptr;
  }
  obj->AddComponent<Saveable>()->key = key;
  Decoratable::Attach(*obj, kind, templateName);
  return obj;
}

// The same at the stored position of `key`.
eng::GameObject* RestoreStanding(World& w, const std::string& templateName, const std::string& key, SpawnType kind) {
  return RestoreStandingAt(w, templateName, key, World::GetPosition(key), kind);
}
}  // namespace

eng::Vec3 World::StoredToyPosition(const std::string& key, eng::Vec3 fallback) {
  const std::optional<float> x = ToyCoordinate(key + "x"), z = ToyCoordinate(key + "z");
  const eng::Vec2 depth = FloorDepthRange();
  // On the floor (not under it nor behind the back wall) and within the room's span: a toy far out
  // would stretch the room over empty floor, one off the floor is lost to the child.
  if (x && z && std::fabs(*x) <= kMaxToyX && *z >= depth.x && *z <= depth.y) return {*x, 0, *z};
  const std::string why = x && z ? "stands outside the room" : "has no readable position";
  eng::Log::Warning("Restore: toy '" + key + "' " + why + " (\"" +
                    SavedData::GetString(key + "x", std::nullopt).value_or("") + "\", \"" +
                    SavedData::GetString(key + "z", std::nullopt).value_or("") + "\"); placed at its default");
  SavePosition(key, fallback);
  return fallback;
}

int World::OfflineTrashCap(int animalCount) {
  if (animalCount <= 1) return 5;
  if (animalCount == 2) return 8;
  if (animalCount == 3) return 10;
  return animalCount + 8;
}

void World::LoadData() {
  LoadTrash();
  if (ItemsDisplay* items = ItemsDisplay::instance) items->DisplayItems();
  for (const auto& ref : decorations)
    if (Decoration* d = ref.Get()) d->Init();
  LoadGifts();
  animalId = SavedData::GetInt("AnimalId", 0);
  if (eng::GameObject* games = uiGames.Get()) games->SetActive(SavedData::GetInt("GamesUnlocked", 0) == 1);
  if (ShopController* shop = ShopController::instance) shop->RefreshShop();
  for (ShopItemData& rec : shopItems)
    if (SavedData::GetInt("Shop" + rec.name, 0) == 1) {
      if (eng::GameObject* button = rec.priceButton.Get()) button->SetActive(false);
      rec.owned = true;
    }
  if (eng::GameObject* barObj = coinsBar.Get())
    if (auto* bar = barObj->GetComponent<CoinsBar>()) bar->SetValue(SavedData::GetInt("Coins", 0));
  LoadAnimals();
  TryInitClothesRack();
  LoadToys();
  LoadBeds();
  LoadMachine();
  // The room at its restored width (a room widened for a moment must not keep or receive trash
  // beyond its walls, where no finger reaches it and it counts against the absence cap for good).
  ExtendRoom();
  MoveTrashIntoRoom();
  // The beds, toys and machine stand now: no animal starts inside one of them.
  for (const auto& a : animals)
    if (AnimalBehaviour* b = a.Get()) MoveClearOfBodies(*b);
  AddTrashFromAbsence();
  ExtendRoom();
  StampLastTime();
}

void World::LoadAnimals() {
  for (int k = 0; k < kAnimalTypeCount; ++k) {
    const auto kind = static_cast<AnimalTypes>(k);
    const std::string name(AnimalTypeName(kind));
    const int stage = SavedData::GetInt(name, -1);
    if (stage < 0) continue;
    // Left in the store as it is: only what the room can show is made of it.
    if (kind == AnimalTypes::None || stage > static_cast<int>(AnimalLifeTypes::Adult)) {
      eng::Log::Warning("Restore: \"" + name + "\" = " + std::to_string(stage) +
                        (kind == AnimalTypes::None ? " names no animal" : " is no life stage (0 to 3)") + "; skipped");
      continue;
    }
    eng::Vec3 p = GetPosition(name);
    p.x = ClampIntoRoom(p.x, kStandInset);
    const float y = GetYFromZ(p.z);
    // Depth 0 or 1 whatever was stored: restored animals start on the front half of the floor.
    const float z = static_cast<float>(eng::Random::RangeInt(0, 199) / 100);
    if (stage >= static_cast<int>(AnimalLifeTypes::Baby)) {
      AnimalBehaviour* animal = CreateGrownAnimal(kind, static_cast<AnimalLifeTypes>(stage), {p.x, y, z});
      if (animal && k == recipientAnimal) {
        ExtendRoom();
        MoveCameraTo(p.x);
        recipientAnimal = -1;
        animal->ShowHatReceiveFX();
      }
      continue;
    }
    AnimalData data;
    data.Init(kind, static_cast<AnimalLifeTypes>(stage));
    data.id = SavedData::GetInt(name + "Number", 0);
    eng::GameObject* obj = eng::Templates::Create(templateAnimalBaby, {p.x, y, z}, gameParent.Get());
    if (!obj) continue;
    if (auto* baby = obj->GetComponent<AnimalBabyBehaviour>()) baby->SetRecord(data);
    obj->AddComponent<Saveable>()->key = name;
  }
}

AnimalBehaviour* World::CreateGrownAnimal(AnimalTypes kind, AnimalLifeTypes stage, eng::Vec3 pos) {
  const std::string name(AnimalTypeName(kind));
  eng::GameObject* obj = eng::Templates::Create(templateAnimal, pos, gameParent.Get());
  auto* animal = obj ? obj->GetComponent<AnimalBehaviour>() : nullptr;
  if (!animal) {
    eng::Log::Error("The template '" + templateAnimal + "' gives no AnimalBehaviour; the " + name + " is not shown");
    if (obj) eng::GameObject::Destroy(obj);
    return nullptr;
  }
  obj->name = "Animal_" + name;  // scripts and the state dump tell animals apart by kind
  obj->AddComponent<Saveable>()->key = name;
  animal->forceInit = true;
  animal->initAs = kind;
  animal->lifeType = stage;
  animal->InitStart();
  MoveClearOfBodies(*animal);
  AddNewAnimal(animal);
  return animal;
}

void World::TryInitClothesRack() {
  // The rack stands at the room's left end, hidden until it is owned.
  if (!ClothesRack && eng::Templates::Exists("ToyClothesRack"))
    ClothesRack = eng::Templates::Create("ToyClothesRack", {kClothesRackX, GetYFromZ(kClothesRackZ), kClothesRackZ},
                                         gameParent.Get());
  eng::GameObject* rack = ClothesRack.Get();
  if (rack) rack->SetActive(false);
  if (SavedData::GetInt("ClothesRackOwned", 0) == 1) {
    if (rack) rack->SetActive(true);
    return;
  }
  const bool someoneWearsAHat = std::any_of(animals.begin(), animals.end(), [](const eng::Ref<AnimalBehaviour>& a) {
    const AnimalBehaviour* b = a.Get();
    return b && b->DoesHatExist();
  });
  if (someoneWearsAHat) InitClothesRackGift();
}

void World::InitClothesRackGift() {
  if (SavedData::GetInt("ClothesRackUnlocked", 0) != 0) return;
  SavedData::SetInt("ClothesRackUnlocked", 1);
  const eng::GameObject* rack = ClothesRack.Get();
  CreateGift(GiftboxType::ClothesRack, rack != nullptr, rack ? rack->transform().position() : eng::Vec3{});
}

std::vector<std::string> World::ToyTemplateNames() {
  std::vector<std::string> names;
  for (int t = 0; t < kToyTypeCount; ++t) names.push_back("Toy" + std::string(ToyTypeName(static_cast<ToyType>(t))));
  return names;
}

std::vector<std::string> World::BedTemplateNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kBedKinds; ++i) names.push_back("Bed" + std::to_string(i));
  return names;
}

void World::LoadToys() {
  PlaceOwnedToys();
  LoadSwing();
}

eng::GameObject* World::PlaceOwnedToys() {
  eng::GameObject* last = nullptr;
  for (int t = 0; t < kToyTypeCount && t < static_cast<int>(templatesToys.size()); ++t) {
    const std::string name(ToyTypeName(static_cast<ToyType>(t)));
    if (SavedData::GetInt(name, 0) != 1) continue;
    const std::string& templateName = templatesToys[static_cast<size_t>(t)];
    const bool standing = std::any_of(toys.begin(), toys.end(), [&templateName](const eng::Ref<eng::GameObject>& ref) {
      const eng::GameObject* o = ref.Get();
      const Decoratable* d = o ? o->GetComponent<Decoratable>() : nullptr;
      return d && d->templateName == templateName;
    });
    if (standing) continue;
    const eng::Vec3 p = StoredToyPosition(name, kDefaultToyPosition);
    if (eng::GameObject* toy = RestoreStandingAt(*this, templateName, name, p, SpawnType::Toy)) {
      toys.emplace_back(toy);
      last = toy;
    }
  }
  return last;
}

void World::LoadSwing() {
  // Every room has the swing: where the player left it, or at its first place.
  const bool stored = SavedData::HasKey(std::string(ToySwing::kStoreKey) + "x");
  const eng::Vec3 p = stored ? StoredToyPosition(ToySwing::kStoreKey, kSwingPosition) : kSwingPosition;
  if (!stored) SavePosition(ToySwing::kStoreKey, p);
  if (eng::GameObject* swing = RestoreStandingAt(*this, templateSwing, ToySwing::kStoreKey, p, SpawnType::Toy)) toys.emplace_back(swing);
}

// Each bed puts its sleepers back itself when it starts, after the animals above were restored.
void World::LoadBeds() {
  for (int i = 0; i < kBedKinds && i < static_cast<int>(templatesBeds.size()); ++i) {
    const std::string key = "Bed" + std::to_string(i);
    if (SavedData::GetInt(key, 0) != 1) continue;
    if (eng::GameObject* bed = RestoreStanding(*this, templatesBeds[static_cast<size_t>(i)], key, SpawnType::Bed))
      beds.emplace_back(bed);
  }
}

void World::LoadMachine() {
  if (SavedData::GetInt("MatchingMachine", 0) != 1) return;
  eng::GameObject* obj = RestoreStanding(*this, templateMatchingMachine, "MatchingMachine", SpawnType::MatchingMachine);
  if (obj && obj->GetComponent<Machine>()) machine = obj;
}

void World::AddTrashFromAbsence() {
  const int64_t now = eng::WallClock::FromLocal(eng::WallClock::NowLocal());
  int64_t last = now;
  if (auto text = SavedData::GetString("LastTime", std::nullopt)) {
    if (auto parsed = eng::Culture::ParseGeneral(*text)) last = eng::WallClock::FromLocal(*parsed);
    else eng::Log::Warning("Restore: unreadable \"LastTime\" '" + *text + "'; no trash from the absence");
  }
  const int64_t elapsed = (now - last) / 1000000;  // seconds
  const int n = static_cast<int>(animals.size());
  const int64_t periods = elapsed / kSecondsPerTrashPeriod;
  const int64_t target = std::min<int64_t>(OfflineTrashCap(n), periods * n);
  const int64_t toAdd = target - static_cast<int64_t>(listTrash.list.size());
  const int templates = static_cast<int>(templatesTrash.size());
  if (toAdd <= 0 || templates < 2) return;
  for (int64_t i = 0; i < toAdd; ++i) {
    const int k = DrawDroppedTrashType(templates);
    const float x = eng::Random::Range(1 - roomWidthLeft, roomWidthRight - 1);
    const float z = eng::Random::Range(0, 2);
    SpawnTrash(k, x, z);
  }
}

}  // namespace Pelkin
