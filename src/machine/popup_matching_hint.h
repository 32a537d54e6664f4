#pragma once
// The small panel above the machine that suggests a pair: a full hint when both kinds of a useful
// row are grown up, an optional hint (the missing partner drawn as an egg, gone after activeTime)
// when only one of them is owned. After a completed match it rests for coolDownTime. Rows are
// tried in the order of the combination table; rows whose result is owned are skipped.
#include <vector>

#include "engine/core/object.h"
#include "src/machine/hint_data.h"
#include "src/machine/popup_type.h"
#include "src/ui/popups/popup_base.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class Machine;

class PopupMatchingHint : public PopupBase {
 public:
  PopupMatchingHint();
  eng::Ref<Machine> machine;  // whose idle animation follows what the panel can suggest
  const char* TypeName() const override { return "PopupMatchingHint"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kAnimalScale = 0.3f, kEggScale = 0.6f;  // local scales of the pictures

  // The display: the two partners and the result (MatchingHintObject).
  eng::Ref<eng::SpriteRenderer> animal1, animal2, resultSprite;
  std::vector<HintData> hintData;          // the table (from the combination table when empty at start)
  std::vector<HintData> selectedHintData;  // the table in use
  PopupType popupType = PopupType::Hint;
  float activeTime = 10, activeTimer = 0;       // how long an optional hint stays, seconds
  float coolDownTime = 10, coolDownTimer = 10;  // rest after a completed match, seconds
  const HintData* shown = nullptr;              // the row on display, or null

  bool CanMatch() const;
  bool CanMatchOptional() const;
  void TryShowHint();
  void TryShowOptionalHint();
  void Hide() override;
  // The rest after a completed match (the machine calls it).
  void StartCoolDown();

  void Start() override;
  void Update() override;

 private:
  void Display(const HintData& row, PopupType type, bool egg1, bool egg2);
};

}  // namespace Pelkin
