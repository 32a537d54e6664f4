/*
 * Turns the authored games table into lock entries, opens or closes them by the world's active
 * skins, and decides whether the games button carries a badge. A saved 1 under either of an
 * entry's two keys retires its badge: the played key is only read here, while the seen key is
 * written when the list is refreshed with the entry unlocked. isPlayed caches that outcome and is
 * not reset here. The shop's badge wins both when the badge is decided and on later frames.
 */
#include "src/minigames/shell/games_manager.h"

#include "src/shop/new_item_notification.h"

#include <algorithm>
#include <optional>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/asset_record.h"
#include "engine/ui/image.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/minigames/shell/game_list_game.h"

namespace Pelkin {
namespace {
// Matches the exact name against the games listed here. A new game has to join this list too, or
// Load drops its entry.
std::optional<GamesList> GamesListFromName(std::string_view name) {
  for (GamesList g : {GamesList::Jumper, GamesList::Drawing, GamesList::Basketball, GamesList::Postcard})
    if (GamesListName(g) == name) return g;
  return std::nullopt;
}
}  // namespace

std::vector<LockedGames> GamesListRecord::Load() {
  const auto record = eng::LoadAssetRecord<GamesListRecord>("minigames/games_list.json", "Games list");
  std::vector<LockedGames> out;
  for (const GamesListEntryRecord& e : record.entries) {
    const auto game = GamesListFromName(e.game);
    const auto kind = AnimalTypeFromName(e.lockItem);
    // None is turned away like an unknown name, so no loaded entry has it as its lock kind.
    if (!game || !kind || *kind == AnimalTypes::None) {
      eng::Log::Warning("Games list: the entry '" + e.game + "' unlocked by '" + e.lockItem +
                        "' is not known; left out");
      continue;
    }
    LockedGames g;
    g.game = *game;
    g.lockItem = *kind;
    g.displaySprite = e.picture;
    out.push_back(std::move(g));
  }
  return out;
}

// Works on the result of Load, so a rejected row counts as absent, and of several rows for one
// game the first wins.
AnimalTypes GamesListRecord::LockKind(GamesList game, AnimalTypes fallback) {
  for (const LockedGames& g : Load())
    if (g.game == game) return g.lockItem;
  return fallback;
}

void GamesManager::DescribeFields(eng::FieldSink& out) const {
  out.Add("notificationShown", NotificationShown());
  for (const LockedGames& g : lockData) out.Add(std::string(GamesListName(g.game)) + "Played", g.isPlayed);
}

void GamesManager::Awake() { instance = this; }

// Only the current instance clears the pointer; a manager that was already replaced must not wipe
// its successor.
void GamesManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string GamesManager::NotifKey(const LockedGames& entry) {
  // The picture's file name without folder and extension: "notif_game_drawing".
  std::string name = entry.displaySprite;
  // The folder goes first, so that a dot in a folder name cannot cut the file name short.
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return "notif_" + name;
}

bool GamesManager::Played(const LockedGames& entry) {
  return SavedData::GetInt(std::string(GamesListName(entry.game)) + "_isPlayed", 0) == 1;
}

void GamesManager::ActivateGameList() {
  World* world = World::instance;
  for (LockedGames& entry : lockData) {
    if (Played(entry)) entry.isPlayed = true;
    const bool unlocked = world && world->IsSkinActive(AnimalTypeName(entry.lockItem));
    if (unlocked) {
      ActivateGame(entry.displayObject.Get());
      // From now on TryShowNotification passes this entry over. A badge already on screen stays
      // until that method or Update hides it.
      SavedData::SetInt(NotifKey(entry), 1);
    } else {
      DeActivateGame(entry.displayObject.Get());
    }
  }
}

void GamesManager::ActivateGame(eng::GameObject* entry) {
  if (!entry) return;
  if (auto* g = entry->GetComponent<GameListGame>()) g->Enable();
}

void GamesManager::DeActivateGame(eng::GameObject* entry) {
  if (!entry) return;
  if (auto* g = entry->GetComponent<GameListGame>()) g->Disable();
}

bool GamesManager::NotificationShown() const {
  const eng::GameObject* n = gamesNotification.Get();
  return n && n->activeSelf();
}

void GamesManager::TryShowNotification() {
  World* world = World::instance;
  for (LockedGames& entry : lockData) {
    if (entry.isPlayed) continue;
    // Having been seen in the list counts the same as played; the cached flag spares later calls
    // both store lookups.
    if (Played(entry) || SavedData::GetInt(NotifKey(entry), 0) == 1) {
      entry.isPlayed = true;
      continue;
    }
    if (!world || !world->IsSkinActive(AnimalTypeName(entry.lockItem))) continue;
    const NewItemNotification* shop = shopNotification.Get();
    // Moving on instead of returning lets the remaining entries still refresh isPlayed, and the
    // loop then ends in HideNotification.
    if (shop && shop->state == NotificationState::Enabled) continue;
    // Empty references are not counted. One adult alone is not enough for a badge: 1 grown and 0
    // young gives none, while 1 and 1, or 2 and 0, do.
    const size_t grown =
        std::count_if(world->animals.begin(), world->animals.end(), [](const auto& r) { return r.Get(); });
    const size_t young =
        std::count_if(world->babyAnimals.begin(), world->babyAnimals.end(), [](const auto& r) { return r.Get(); });
    if (grown > 1 || (grown >= 1 && young >= 1)) {
      // There is a single badge, so the first qualifying entry in list order gets it.
      ShowNotification(entry);
      return;
    }
  }
  HideNotification();
}

void GamesManager::ShowNotification(const LockedGames& entry) {
  if (eng::Image* img = gamesNotificationImage.Get()) img->sprite = entry.displaySprite;
  if (eng::GameObject* n = gamesNotification.Get()) n->SetActive(true);
}

void GamesManager::HideNotification() {
  if (eng::GameObject* n = gamesNotification.Get()) n->SetActive(false);
}

// This only takes the badge away. Once the shop's badge is gone, TryShowNotification has to run
// again to bring it back.
void GamesManager::Update() {
  const NewItemNotification* shop = shopNotification.Get();
  if (shop && shop->state == NotificationState::Enabled && NotificationShown()) HideNotification();
}

}  // namespace Pelkin
