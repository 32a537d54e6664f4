#pragma once
// The room's toys that gift boxes reveal one by one. Each item is the authored place of one toy
// (an empty marker object standing where the toy's gift box stands and where the toy stands once
// revealed); sortedObjects holds them in reveal order, and the n-th toy gift brings the first toy of
// that order not yet had. A reveal is stored as "ItemUnlocked" + index in the display order
// (unsorted) or "SortedItemUnlocked" + index in the reveal order (sorted), and DisplayItems turns
// every stored reveal into an owned toy (its ToyType key and position), which the room then
// restores like any other owned toy. A toy bought in the shop counts as revealed, so no gift brings
// it again. A single instance per room.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/toys/toy_type.h"

namespace Pelkin {

class ItemsDisplay : public eng::Component {
 public:
  const char* TypeName() const override { return "ItemsDisplay"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline ItemsDisplay* instance = nullptr;

  bool sort = true;                                      // use the reveal order
  std::vector<eng::Ref<eng::GameObject>> gameObjects;    // display order
  std::vector<eng::Ref<eng::GameObject>> sortedObjects;  // the same items in reveal order
  std::vector<ToyType> sortedToys;                       // the toy each item of sortedObjects brings
  int currentLevel = 0;                                  // not used by the logic

  // Carries reveals stored under display indices over to the reveal order (sorted), makes every
  // revealed toy that is not owned yet owned at its item's place, and shows exactly the items whose
  // toy is revealed or owned. Returns how many toys it made owned.
  int DisplayItems();
  void HideAll();
  void SetItemOwnedByLevel(int level);
  // The item a gift of `level` brings: unsorted, gameObjects[level]; sorted, that item while it is
  // not revealed, else the first unrevealed item before it, else the next unrevealed one after it.
  // Null past the end.
  eng::GameObject* GetDisplayItemByLevel(int level) const;
  // The first unrevealed item after index `level`, or null.
  eng::GameObject* GiveNextInLine(int level) const;
  // Index of obj in sortedObjects; sortedObjects.size() when absent.
  int GetToyGiftIndexByItem(const eng::GameObject* obj) const;
  // Smallest and largest x among the shown items, starting from (0, 0).
  eng::Vec2 GetMinMax() const;
  // Item j of the reveal order is revealed: by a gift (stored) or its toy is owned otherwise.
  bool Revealed(int j) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool SortedRevealed(int j) const;
  bool UnsortedRevealed(int i) const;
  bool ToyOwned(int j) const;
  // Stores item j's toy as owned, standing at the item's place; false when it was owned already.
  bool OwnToy(int j) const;
};

}  // namespace Pelkin
