#pragma once
// The room's trophy shelf: the basketball trophies won so far ("trophieLevel" of them, in winning
// order) stand on a shelf on the back wall; without a trophy the shelf is hidden. The room grows to
// reach the last trophy's place once any is won.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Pelkin {

class Trophies : public eng::Component {
 public:
  const char* TypeName() const override { return "Trophies"; }
  void DescribeFields(eng::FieldSink& out) const override;

  std::vector<eng::Ref<eng::GameObject>> trophies;  // one per trophy, in winning order
  eng::Ref<eng::GameObject> shelf;
  int trophieLevel = 0;

  // Reads "trophieLevel", hides every trophy, then shows the shelf and the won trophies.
  void InitTrophies();
  void HideAll();
  void DisplayShelf();
  void DisplayTrophies();
  // The smallest and largest x of the shown trophies, starting from (0, 0).
  eng::Vec2 GetMinMax() const;
};

}  // namespace Pelkin
