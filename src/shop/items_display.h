#pragma once
// The room items that gift boxes reveal one by one on their shelf. Each item is shown exactly when
// its reveal is stored: "ItemUnlocked" + index in the display order (unsorted), or
// "SortedItemUnlocked" + index in the reveal order (sorted). A single instance per room.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Pelkin {

class ItemsDisplay : public eng::Component {
 public:
  const char* TypeName() const override { return "ItemsDisplay"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline ItemsDisplay* instance = nullptr;

  bool sort = true;                                      // use the reveal order
  std::vector<eng::Ref<eng::GameObject>> gameObjects;    // display order
  std::vector<eng::Ref<eng::GameObject>> sortedObjects;  // the same items in reveal order
  int currentLevel = 0;                                  // not used by the logic

  // Shows exactly the revealed items. Sorted: reveals stored under display indices are carried
  // over to the reveal order first.
  void DisplayItems();
  void HideAll();
  void SetItemOwnedByLevel(int level);
  // The item a gift of `level` brings: unsorted, gameObjects[level]; sorted, that item while it is
  // hidden, else the first hidden item before it, else the next hidden one after it. Null past the
  // end.
  eng::GameObject* GetDisplayItemByLevel(int level) const;
  // The first hidden item after index `level`, or null.
  eng::GameObject* GiveNextInLine(int level) const;
  // Index of obj in sortedObjects; sortedObjects.size() when absent.
  int GetToyGiftIndexByItem(const eng::GameObject* obj) const;
  // Smallest and largest x among the shown items, starting from (0, 0).
  eng::Vec2 GetMinMax() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool SortedRevealed(int j) const;
};

}  // namespace Pelkin
