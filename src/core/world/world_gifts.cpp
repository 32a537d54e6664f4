// Gift boxes and trash of the room: creating, recording, saving and restoring them, the absence
// coin gift, the clothes rack's coin piece and the 88-coin offer.
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/platform/json.h"
#include "engine/render/camera.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/partner/my_ads_manager.h"
#include "src/shop/items_display.h"
#include "src/shop/shop_controller.h"

namespace Pelkin {
namespace {

// Keeps two lists, listTrash and listGifts, in step with the objects in the room and with their
// JSON texts in SavedData. Creating or removing a piece edits the list and rewrites the stored
// text at once. Loading goes the other way: ReadList filters the stored records, then objects are
// made for them and their handles kept in go. Touchable and Giftbox hold their own copy of a
// record, so a changed record must be handed over again. Loading replaces the whole list when a
// text is stored, so it belongs before new pieces are created.
bool IsByte(int v) { return v >= 0 && v <= 255; }

// Brings stored record `i` of `list` within the widest room there is and onto the floor, with a log
// line when it moves.
template <class Record>
void KeepWithinTheWidestRoom(const char* list, size_t i, Record& rec) {
  // Both callers have already rejected non-finite positions; std::clamp would let a NaN x through
  // and the test below would count it as moved. Only the record in memory changes here.
  const float x = std::clamp(rec.x, -World::kMaxCoordinate, World::kMaxCoordinate), z = World::ClampToFloorDepth(rec.z);
  if (x == rec.x && z == rec.z) return;
  eng::Log::Warning(std::string("\"") + list + "\": record " + std::to_string(i) + " lay outside the room; moved inside");
  rec.x = x;
  rec.z = z;
}

// Reads the records of a stored list one by one, so one bad record costs only itself. `check`
// rejects a record that parsed but holds values the room cannot use.
template <class Rec, class Check>
std::vector<Rec> ReadList(const std::string& key, const std::string& text, Check check) {
  std::vector<Rec> out;
  // The file's own limits do not see inside a stored text, so the list is held to them here before
  // anything is built or re-serialised from it (a deep value would exhaust the stack).
  if (std::string why; !eng::JsonWithinLimits(text, &why)) {
    eng::Log::Warning("\"" + key + "\" is dropped: " + why);
    return out;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which the next test
  // catches. An empty "list" array is valid and gives an empty result.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("list") || !doc["list"].is_array()) {
    eng::Log::Warning("\"" + key + "\" is not a stored list; it is ignored");
    return out;
  }
  const auto& items = doc["list"];
  for (size_t i = 0; i < items.size(); ++i) {
    Rec rec;
    std::string error;
    // The object test comes first, so error stays empty for a bare number or string and the log
    // line leaves out the bracketed reason.
    if (!items[i].is_object() || !eng::FromJson(items[i].dump(), rec, &error)) {
      eng::Log::Warning("\"" + key + "\": record " + std::to_string(i) + " is malformed and skipped" +
                        (error.empty() ? std::string() : " (" + error + ")"));
      continue;
    }
    // A null answer accepts the record; any other answer is the reason for the log.
    if (const char* why = check(rec)) {
      eng::Log::Warning("\"" + key + "\": record " + std::to_string(i) + " skipped: " + why);
      continue;
    }
    out.push_back(std::move(rec));
  }
  return out;
}

// Stores a copy, so it must be called again after the list's record changes, as MoveTrashIntoRoom
// does. An object without a Touchable is left alone.
void GiveTrashRecord(eng::GameObject& obj, const TrashData& rec) {
  if (auto* t = obj.GetComponent<Touchable>()) t->trashData = rec;
}

}  // namespace

void World::SaveTrash() { SavedData::SetJSON("TrashList", eng::ToJson(listTrash)); }
void World::SaveGifts() { SavedData::SetJSON("GiftList", eng::ToJson(listGifts)); }

// Places a box by type, then records it, saves and fills in its Giftbox. Only customPos.x is used,
// and a shelf gift replaces even that; depth comes from the type or the shelf item. Returns null,
// with nothing recorded, when the shelf item or the template is missing.
eng::GameObject* World::CreateGift(GiftboxType type, bool isCustomPos, eng::Vec3 customPos) {
  const eng::Camera* cam = gameCamera.Get();
  float x = isCustomPos ? customPos.x : (cam ? cam->transform().position().x : 0);
  const int g = SavedData::GetInt("ToyGiftIndex", 0);
  int level = static_cast<uint8_t>(g);
  int coinAmount = 0;
  float z = 1.5f;
  if (type == GiftboxType::Coins) {
    coinAmount = 10;
    z = -0.5f;
  } else if (type == GiftboxType::ItemLevel) {
    eng::Vec2 item;
    // A stored index of 3 looks up the shelf item of level 2. The test comes before anything is
    // created, so a miss leaves the list and the store untouched.
    if (!GetShelfItemXZ(g - 1, item)) {
      eng::Log::Info("CreateGift: no shelf item of level " + std::to_string(g - 1) + "; no gift");
      return nullptr;
    }
    x = item.x;
    z = item.y;
    ExtendRoom();
    const ItemsDisplay* items = ItemsDisplay::instance;
    if (items && items->sort) level = items->GetToyGiftIndexByItem(items->GetDisplayItemByLevel(g - 1)) + 1;
  }
  // The shift applies to custom and shelf positions too, and the record below keeps the shifted x.
  x += eng::Random::Range(-0.4f, 0.4f);
  eng::GameObject* obj = eng::Templates::Create(templateGiftCoins, {x, GetYFromZ(z), z}, gameParent.Get());
  if (!obj) return nullptr;  // Templates logged the unknown name

  GiftData rec;
  rec.x = x;
  rec.z = z;
  rec.type = static_cast<int>(type);
  rec.coinAmount = coinAmount;
  // With a stored index of 3 and an unsorted shop, level is 3 and the record holds 2, the same
  // shelf level LoadGifts looks up. An index of 0 gives -1, which wraps to 255 and still passes
  // the byte check on loading.
  rec.giftIndex = static_cast<uint8_t>(level - 1);
  rec.go = obj;
  listGifts.list.push_back(rec);
  SaveGifts();
  if (auto* box = obj->GetComponent<Giftbox>()) {
    box->type = type;
    box->giftCoinsAmount = coinAmount;
    box->giftData = rec;
  }
  SoundController::Play(Sounds::GiftAppear);
  ExtendRoom();
  return obj;
}

void World::TryCreateCoinRewardGift() {
  const int64_t now = GetTime();
  // With no stored time the default is now, so a first start counts as no absence.
  const int64_t exit = SavedData::GetInt64("appExitTime", now);
  // Compared without subtracting the stored value, which may be anything a file held.
  if (exit <= now - COIN_REWARD_AFTER_TIME) {
    CreateGift(GiftboxType::Coins, false, {});
    // Restarts the wait, so another call straight away gives no second gift for the same absence.
    SavedData::SetInt64("appExitTime", GetTime());
  }
}

// Creates one piece, records it and saves. An unknown type or a missing template returns null and
// leaves the list as it was.
eng::GameObject* World::SpawnTrash(int type, float x, float z) {
  if (type < 0 || type >= static_cast<int>(templatesTrash.size())) {
    eng::Log::Warning("SpawnTrash: no trash template for type " + std::to_string(type));
    return nullptr;
  }
  eng::GameObject* obj = eng::Templates::Create(templatesTrash[type], {x, GetYFromZ(z), z}, gameParent.Get());
  if (!obj) return nullptr;
  // The record takes the position the object really has, not the one asked for.
  const eng::Vec3 p = obj->transform().position();
  TrashData rec;
  rec.x = p.x;
  rec.z = p.z;
  rec.type = type;
  rec.coinAmount = 1;
  rec.go = obj;
  GiveTrashRecord(*obj, rec);
  listTrash.list.push_back(rec);
  SaveTrash();
  return obj;
}

eng::GameObject* World::CreateCoinInstance(eng::Vec3 from) {
  constexpr float kSide = 0.8f, kNearest = 1.0f, kFarthest = 1.6f;  // world units from `from`
  constexpr float kFrontmost = 0.3f;  // depth: nearer would hide it under the bottom controls
  constexpr float kWallInset = 1.5f;  // from the room's ends, clear of the side walls
  const float x = ClampIntoRoom(from.x + eng::Random::Range(-kSide, kSide), kWallInset);
  const float z = std::max(kFrontmost, ClampToFloorDepth(from.z - eng::Random::Range(kNearest, kFarthest)));
  return SpawnTrash(TrashType(TrashKind::CoinPiece), x, z);
}

// Matches by object, not by position or type. A null argument would match every record whose
// handle is empty, so call it with the live object.
void World::RemoveTrash(const eng::GameObject* trash) {
  std::erase_if(listTrash.list, [trash](const TrashData& r) { return r.go.Get() == trash; });
  SaveTrash();
}

void World::RemoveGift(const eng::GameObject* box) {
  std::erase_if(listGifts.list, [box](const GiftData& r) { return r.go.Get() == box; });
  SaveGifts();
}

void World::LoadTrash() {
  std::optional<std::string> text = SavedData::GetJSON("TrashList", std::nullopt);
  if (!text) return;
  const int templates = static_cast<int>(templatesTrash.size());
  listTrash.list = ReadList<TrashData>("TrashList", *text, [templates](const TrashData& r) -> const char* {
    if (!std::isfinite(r.x) || !std::isfinite(r.z)) return "its position is not a number";
    if (!IsByte(r.coinAmount)) return "its coin amount is not a byte";
    // The type indexes templatesTrash directly below, so nothing outside its range may get
    // through.
    if (r.type < 0 || r.type >= templates) return "its type has no trash template";
    return nullptr;
  });
  for (size_t i = 0; i < listTrash.list.size(); ++i) {
    TrashData& rec = listTrash.list[i];
    // MoveTrashIntoRoom brings it inside the walls once the room has its restored width.
    KeepWithinTheWidestRoom("TrashList", i, rec);
    eng::GameObject* obj = eng::Templates::Create(templatesTrash[rec.type], {rec.x, GetYFromZ(rec.z), rec.z}, gameParent.Get());
    // The record stays in the list without an object, so it is saved again and still counts in
    // AddTrashFromAbsence.
    if (!obj) continue;
    rec.go = obj;
    GiveTrashRecord(*obj, rec);
  }
}

// Runs after ExtendRoom in LoadData, since the clamp needs the final width. The list, the object
// and the Touchable's copy are all updated, and the store is written once at the end.
void World::MoveTrashIntoRoom() {
  bool moved = false;
  for (size_t i = 0; i < listTrash.list.size(); ++i) {
    TrashData& rec = listTrash.list[i];
    const float x = ClampIntoRoom(rec.x, 1);
    if (x == rec.x) continue;
    eng::Log::Warning("\"TrashList\": record " + std::to_string(i) + " lay beyond the walls; moved inside");
    rec.x = x;
    if (eng::GameObject* obj = rec.go.Get()) {
      obj->transform().SetPosition({x, GetYFromZ(rec.z), rec.z});
      GiveTrashRecord(*obj, rec);
    }
    moved = true;
  }
  if (moved) SaveTrash();
}

// LoadData calls ItemsDisplay::DisplayItems before this, because shelf gifts take their place from
// the displayed items.
void World::LoadGifts() {
  std::optional<std::string> text = SavedData::GetJSON("GiftList", std::nullopt);
  if (!text) return;
  listGifts.list = ReadList<GiftData>("GiftList", *text, [](const GiftData& r) -> const char* {
    if (!std::isfinite(r.x) || !std::isfinite(r.z)) return "its position is not a number";
    if (!IsByte(r.coinAmount) || !IsByte(r.giftIndex)) return "a byte field is out of range";
    if (r.type < 0 || r.type >= kGiftboxTypeCount) return "its gift type is unknown";
    return nullptr;
  });
  for (size_t i = 0; i < listGifts.list.size(); ++i) {
    GiftData& g = listGifts.list[i];
    // A gift widens the room to itself, so it only needs to be within the widest room there is.
    KeepWithinTheWidestRoom("GiftList", i, g);
    float x = g.x, z = g.z;
    eng::Vec2 item;
    const bool hasItem = GetShelfItemXZ(g.giftIndex, item);
    if (hasItem && g.type == static_cast<int>(GiftboxType::ItemLevel)) {
      // The shelf item may stand elsewhere than when the gift was saved; the box follows it.
      if (item.x != x) {
        x = g.x = item.x;
        z = item.y;  // the record keeps its stored z
      }
      const ItemsDisplay* items = ItemsDisplay::instance;
      if (items && items->sort) g.giftIndex = items->GetToyGiftIndexByItem(items->GetDisplayItemByLevel(g.giftIndex));
    } else if (x == 0) {
      // An x of exactly 0 counts as no stored place, so the shelf item's position is used for the
      // box while the record keeps its 0.
      if (!hasItem) continue;  // stays in the list without a box
      x = item.x;
      z = item.y;
    }
    eng::GameObject* obj = eng::Templates::Create(templateGiftCoins, {x, GetYFromZ(z), z}, gameParent.Get());
    if (!obj) continue;
    g.go = obj;
    if (auto* box = obj->GetComponent<Giftbox>()) {
      box->type = static_cast<GiftboxType>(g.type);
      box->giftCoinsAmount = g.coinAmount;
      box->giftData = g;
    }
    ExtendRoom();
    MoveCameraTo(x);
  }
}

// Both ends start at 0, so the range always includes the room's middle: boxes at 3 and 7 give {0,
// 7}, and no boxes give {0, 0}.
eng::Vec2 World::GetGiftsMinMax() const {
  float lo = 0, hi = 0;
  for (const GiftData& g : listGifts.list) {
    if (!g.go) continue;
    const float x = g.go->transform().position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return {lo, hi};
}

// The item's depth is returned in xz.y. On false xz is left unchanged, so callers must test the
// result first.
bool World::GetShelfItemXZ(int level, eng::Vec2& xz) const {
  const ItemsDisplay* items = ItemsDisplay::instance;
  const eng::GameObject* item = items ? items->GetDisplayItemByLevel(level) : nullptr;
  if (!item) return false;
  const eng::Vec3 p = item->transform().position();
  xz = {p.x, p.z};
  return true;
}

void World::CheckForItemsToBuy() {
  if (ShopController* shop = ShopController::instance) shop->CanPurchaseNewEgg();
}

void World::Open88Cions() {
  eng::GameObject* panel = eng::Templates::Create(template88Coins, {0, 0, 0}, game.Get());
  if (panel) Cions88 = panel;
}

void World::OnCoin88Click() {
  // The callback may run after this room is gone, so it holds a handle and checks it instead of
  // capturing this.
  eng::Ref<World> self = this;
  MyAdsManager::ShowAVideo(MyAdID::BonusCoins, [self] {
    World* w = self.Get();
    if (!w) return;
    w->PayOfferCoins(88);
    if (eng::GameObject* dbl = w->m_DoubleAdReward.Get()) dbl->SetActive(true);
  });
}

// The coins are added through the bar, so without a live CoinsBar nothing is paid.
void World::PayOfferCoins(int amount) {
  // The flight starts from the room controller's position read as a screen point.
  const eng::Camera* cam = gameCamera.Get();
  const eng::Vec3 own = transform().position();
  const eng::Vec3 p = cam ? cam->ScreenToWorld({own.x, own.y}) : own;
  if (eng::GameObject* barObj = coinsBar.Get())
    if (auto* bar = barObj->GetComponent<CoinsBar>()) bar->AddCoins(amount, p);
}

}  // namespace Pelkin
