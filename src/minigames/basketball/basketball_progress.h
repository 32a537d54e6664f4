#pragma once
// The progress bar across the top of the basketball screen: the animal icon moves one step right per
// cleared level towards the picture of the next trophy at the bar's right end, over step marks that
// divide the bar into the levels that trophy needs. Hidden once every trophy is won (endless mode).
// Positions are canvas units (anchored positions).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace Pelkin {

enum class ProgresState { InPlace = 0, Moving = 1 };

class BasketballProgress : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballProgress"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float progressBarWidth = 977;
  static constexpr float defaultTrophyHeight = 83;

  eng::Ref<eng::GameObject> stepPlaceholder;  // parent of the step marks
  eng::Ref<eng::RectTransform> stepTemplate;  // laid out at the bar's left end, inactive
  std::vector<std::string> trophies;          // one picture per trophy, in order
  std::vector<int> trophieLevels;             // levels each trophy needs
  eng::Ref<eng::RectTransform> animalImage;
  eng::Ref<eng::Image> trophyImage;
  ProgresState state = ProgresState::InPlace;
  bool isActive = false;
  float moveTime = 1;
  int trophyLevel = 0;  // index of the next trophy
  eng::Vec2 animalInitialPos, trophyInitialPos, startPos, endPos;
  float moveTimer = 0;

  void InitTrophy();
  void Restart();
  void MoveToNewPos();
  // Stored "trophieLevel", clamped into [0, trophies] with a log line when out of range.
  int StoredTrophyLevel() const;

  void Awake() override;
  void Update() override;

 private:
  int StepsOfCurrentTrophy() const;
  void SetTrophyPicture(const std::string& sprite);
  void MakeSteps(int n);
};

}  // namespace Pelkin
