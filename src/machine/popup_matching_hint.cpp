/*
 * Chooses a table row to suggest and moves the panel through its states. TryShowHint looks for a
 * row with both partners grown, then falls back to TryShowOptionalHint; both end in Display, which
 * sets the pictures and calls Show, or in Hide. Update eases the scale and moves BeginShow to
 * Active and BeginHide to Inactive, while StartCoolDown blocks new hints until its time is up. The
 * row on display is a pointer into selectedHintData, so that list must not change while shown is
 * set.
 */
#include "src/machine/popup_matching_hint.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/machine/matching_scheme.h"

namespace Pelkin {
namespace {

// Without a World nothing exists and nothing is grown, so no row can be suggested.
bool Exists(AnimalTypes t) { return World::instance && World::instance->AnimalExists(t); }
bool Grown(AnimalTypes t) { return World::instance && World::instance->IsSkinActive(AnimalTypeName(t)); }

// Drawn sizes before the fixed scales: an animal's face 0.78 wide, an egg 0.84 high.
constexpr eng::Vec2 kAnimalSize{2.6f, 2.47f}, kEggSize{1.1f, 1.4f};

void SetPicture(eng::SpriteRenderer* sr, const std::string& picture, bool egg) {
  if (!sr) return;
  const float scale = egg ? PopupMatchingHint::kEggScale : PopupMatchingHint::kAnimalScale;
  sr->sprite = picture;
  sr->size = egg ? kEggSize : kAnimalSize;
  // The scale multiplies the size set above: an animal is 2.6 * 0.3 = 0.78 wide, an egg 1.4 * 0.6
  // = 0.84 high.
  sr->transform().SetLocalScale({scale, scale, scale});
}

}  // namespace

PopupMatchingHint::PopupMatchingHint() {
  defaultState = PopupState::BeginHide;
  smoothTime = 0.1f;
}

void PopupMatchingHint::DescribeFields(eng::FieldSink& out) const {
  PopupBase::DescribeFields(out);
  out.Add("popupType", static_cast<int>(popupType));
  out.Add("activeTimer", activeTimer);
  out.Add("coolDownTimer", coolDownTimer);
  out.Add("type1", std::string_view(shown ? AnimalTypeName(shown->type1) : ""));
  out.Add("type2", std::string_view(shown ? AnimalTypeName(shown->type2) : ""));
  out.Add("result", std::string_view(shown ? AnimalTypeName(shown->result) : ""));
}

void PopupMatchingHint::Start() {
  if (hintData.empty())
    if (const MatchingScheme* scheme = MatchingScheme::instance)
      for (const AnimalCombination& row : scheme->combineArray) hintData.push_back(HintData::FromCombination(row));
  // The rows must be in place before TryShowHint below, which searches only this copy.
  selectedHintData = hintData;
  PopupBase::Start();
  popupType = PopupType::Hint;
  TryShowHint();
  // The machine chooses its idle animation once the panel knows what it can suggest.
  if (Machine* m = machine.Get()) m->SetMachineIdleAnim();
}

bool PopupMatchingHint::CanMatch() const {
  for (const HintData& row : selectedHintData)
    if (!Exists(row.result) && Grown(row.type1) && Grown(row.type2)) return true;
  return false;
}

// One grown partner is enough, so this is also true whenever CanMatch is.
bool PopupMatchingHint::CanMatchOptional() const {
  for (const HintData& row : selectedHintData)
    if (!Exists(row.result) && (Grown(row.type1) || Grown(row.type2))) return true;
  return false;
}

void PopupMatchingHint::TryShowHint() {
  if (state == PopupState::CoolDown) return;
  // An Active optional hint gives way once a full pair is possible. Any other showing panel,
  // including one still growing, is left alone.
  if (CanMatch() && state == PopupState::Active) {
    if (popupType != PopupType::OptionalHint) return;  // a full hint stays
  } else if (state == PopupState::BeginShow || state == PopupState::Active) {
    return;  // a showing panel is not interrupted
  }
  for (const HintData& row : selectedHintData) {
    if (Exists(row.result)) continue;
    if (Grown(row.type1) && Grown(row.type2)) {
      Display(row, PopupType::Hint, false, false);
      return;
    }
  }
  // Reached only when no useful row has both partners grown.
  TryShowOptionalHint();
}

void PopupMatchingHint::TryShowOptionalHint() {
  if (state == PopupState::CoolDown) return;
  if (state == PopupState::Active) {
    // Asking again while an optional hint shows restarts its time on display.
    if (popupType == PopupType::OptionalHint) activeTimer = 0;
    return;
  }
  if (state == PopupState::BeginShow && popupType == PopupType::Hint) return;
  for (const HintData& row : selectedHintData) {
    if (Exists(row.result)) continue;
    const bool e1 = Exists(row.type1), e2 = Exists(row.type2);
    // Exactly one partner must be in the room; the other is drawn as an egg. With both present,
    // even if one is not grown, no partner is missing and the row is passed over.
    if (e1 != e2) {
      Display(row, PopupType::OptionalHint, !e1, !e2);
      return;
    }
  }
  // No row is left to suggest, so the panel shrinks away.
  Hide();
}

void PopupMatchingHint::Display(const HintData& row, PopupType type, bool egg1, bool egg2) {
  popupType = type;
  shown = &row;
  activeTimer = 0;
  SetPicture(animal1.Get(), egg1 ? row.animal1EggVisual : row.animal1Visual, egg1);
  SetPicture(animal2.Get(), egg2 ? row.animal2EggVisual : row.animal2Visual, egg2);
  // The result is drawn as an egg in both kinds of hint, since that is what a run makes.
  SetPicture(resultSprite.Get(), row.resultVisual, true);
  Show();
}

void PopupMatchingHint::Hide() {
  activeTimer = 0;
  // This only starts the shrinking; Update carries it out and then sets Inactive.
  state = PopupState::BeginHide;
}

void PopupMatchingHint::StartCoolDown() {
  coolDownTimer = 0;
  state = PopupState::CoolDown;
}

void PopupMatchingHint::Update() {
  const float dt = eng::Time::deltaTime;
  switch (state) {
    case PopupState::BeginShow:
      StepScale(1);
      // Close enough counts as arrived: from 0.99 the scale is set to exactly 1.
      if (scale >= 0.99f) {
        scale = 1;
        state = PopupState::Active;
      }
      ApplyScale();
      break;
    case PopupState::BeginHide:
      StepScale(0);
      if (scale <= 0.01f) state = PopupState::Inactive;  // stays active, at a tiny scale
      ApplyScale();
      break;
    case PopupState::Active:
      // Only an optional hint times out; a full hint stays until something hides it or a cool-down
      // starts.
      if (popupType == PopupType::OptionalHint) {
        activeTimer += dt;
        if (activeTimer >= activeTime) Hide();
      }
      break;
    case PopupState::CoolDown:
      StepScale(0);  // a panel still showing when the match ended shrinks away
      ApplyScale();
      coolDownTimer += dt;
      if (coolDownTimer >= coolDownTime) {
        // The state must leave CoolDown first, or TryShowHint would return at once.
        state = PopupState::Inactive;
        TryShowHint();
      }
      break;
    case PopupState::Inactive:
      break;
  }
  // The row is kept while the panel is still visibly shrinking and dropped at a scale of 0.01 or
  // less.
  if (state == PopupState::Inactive || state == PopupState::CoolDown) shown = scale > 0.01f ? shown : nullptr;
}

}  // namespace Pelkin
