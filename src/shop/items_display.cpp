/*
 * Keeps gift reveals and toy ownership as integer flags in SavedData and turns them into shown or
 * hidden item objects. Neither reveals nor ownership are cached here: the small flag queries read
 * the store on each call, and both the display pass and the gift lookup build on them.
 * SetItemOwnedByLevel only records a reveal under the sorted key, so in sorted mode DisplayItems
 * has to run afterwards before that toy becomes owned and its item appears.
 */
#include "src/shop/items_display.h"

#include <algorithm>
#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ItemsDisplay::DescribeFields(eng::FieldSink& out) const {
  out.Add("sort", sort);
  int shown = 0;
  for (const auto& o : gameObjects) shown += o && o->activeSelf() ? 1 : 0;
  out.Add("shown", shown);
}

void ItemsDisplay::Awake() {
  instance = this;
  HideAll();
}

void ItemsDisplay::OnDestroy() {
  // Cleared only by the current holder, so a late destroy of an older component leaves a newer
  // one's pointer in place.
  if (instance == this) instance = nullptr;
}

void ItemsDisplay::HideAll() {
  for (const auto& list : {&gameObjects, &sortedObjects})
    for (const auto& o : *list)
      if (eng::GameObject* g = o.Get()) g->SetActive(false);
}

bool ItemsDisplay::SortedRevealed(int j) const {
  return SavedData::GetInt("SortedItemUnlocked" + std::to_string(j), 0) == 1;
}

bool ItemsDisplay::UnsortedRevealed(int i) const {
  return SavedData::GetInt("ItemUnlocked" + std::to_string(i), 0) == 1;
}

bool ItemsDisplay::ToyOwned(int j) const {
  // Lookups that found nothing pass an index past the end, so out of range simply means not owned.
  if (j < 0 || j >= static_cast<int>(sortedToys.size())) return false;
  return SavedData::GetInt(std::string(ToyTypeName(sortedToys[static_cast<size_t>(j)])), 0) == 1;
}

bool ItemsDisplay::Revealed(int j) const { return SortedRevealed(j) || ToyOwned(j); }

bool ItemsDisplay::OwnToy(int j) const {
  if (j < 0 || j >= static_cast<int>(sortedToys.size()) || ToyOwned(j)) return false;
  const eng::GameObject* place =
      j < static_cast<int>(sortedObjects.size()) ? sortedObjects[static_cast<size_t>(j)].Get() : nullptr;
  if (!place) return false;
  const std::string key(ToyTypeName(sortedToys[static_cast<size_t>(j)]));
  // The position goes in before the owned flag, and a missing place object returns earlier, so
  // this method flags no toy as owned without a stored position.
  World::SavePosition(key, place->transform().position());
  SavedData::SetInt(key, 1);
  return true;
}

int ItemsDisplay::DisplayItems() {
  int owned = 0;
  if (!sort) {
    for (size_t i = 0; i < gameObjects.size(); ++i) {
      // An item absent from sortedObjects gets j equal to that list's size; OwnToy then finds no
      // place and stores nothing. OwnToy also runs before SetActive, which reads the flag it may
      // just have set.
      const int j = GetToyGiftIndexByItem(gameObjects[i].Get());
      if (UnsortedRevealed(static_cast<int>(i)) && OwnToy(j)) ++owned;
      if (eng::GameObject* g = gameObjects[i].Get()) g->SetActive(UnsortedRevealed(static_cast<int>(i)) || ToyOwned(j));
    }
    return owned;
  }
  // A first pass translates indices: if display item 0 sits at reveal index 3, "ItemUnlocked0"
  // sets "SortedItemUnlocked3". It must finish before the next loop, which reads only the sorted
  // flags. The old flags stay set, so the SortedRevealed check avoids writing again on later
  // calls.
  for (size_t i = 0; i < gameObjects.size(); ++i) {
    if (!UnsortedRevealed(static_cast<int>(i))) continue;
    const int j = GetToyGiftIndexByItem(gameObjects[i].Get());
    if (j < static_cast<int>(sortedObjects.size()) && !SortedRevealed(j))
      SavedData::SetInt("SortedItemUnlocked" + std::to_string(j), 1);
  }
  for (size_t j = 0; j < sortedObjects.size(); ++j) {
    const int k = static_cast<int>(j);
    if (SortedRevealed(k) && OwnToy(k)) ++owned;
    if (eng::GameObject* g = sortedObjects[j].Get()) g->SetActive(Revealed(k));
  }
  return owned;
}

void ItemsDisplay::SetItemOwnedByLevel(int level) {
  SavedData::SetInt("SortedItemUnlocked" + std::to_string(level), 1);
}

eng::GameObject* ItemsDisplay::GetDisplayItemByLevel(int level) const {
  if (level < 0) return nullptr;
  if (!sort) return level < static_cast<int>(gameObjects.size()) ? gameObjects[level].Get() : nullptr;
  if (level >= static_cast<int>(sortedObjects.size())) return nullptr;
  if (!Revealed(level)) return sortedObjects[level].Get();
  // With items 0 and 2 revealed, level 2 yields item 1; with 0, 1 and 2 revealed it yields item 3.
  for (int j = 0; j < level; ++j)
    if (!Revealed(j)) return sortedObjects[j].Get();
  return GiveNextInLine(level);
}

eng::GameObject* ItemsDisplay::GiveNextInLine(int level) const {
  // The clamp makes a negative level start the search at index 0.
  for (int j = std::max(level + 1, 0); j < static_cast<int>(sortedObjects.size()); ++j)
    if (!Revealed(j)) return sortedObjects[j].Get();
  return nullptr;
}

int ItemsDisplay::GetToyGiftIndexByItem(const eng::GameObject* obj) const {
  for (size_t j = 0; j < sortedObjects.size(); ++j)
    if (sortedObjects[j].Get() == obj) return static_cast<int>(j);
  return static_cast<int>(sortedObjects.size());
}

eng::Vec2 ItemsDisplay::GetMinMax() const {
  // Zero is always inside the range: shown items at x 2 and 5 give (0, 5), and no shown items give
  // (0, 0).
  eng::Vec2 r{0, 0};
  for (const auto& o : gameObjects) {
    const eng::GameObject* g = o.Get();
    if (!g || !g->activeSelf()) continue;
    const float x = g->transform().position().x;
    r.x = std::min(r.x, x);
    r.y = std::max(r.y, x);
  }
  return r;
}

}  // namespace Pelkin
