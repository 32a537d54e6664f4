/*
 * Grants hints one at a time: CanShowHint takes the slot and Update frees it once showTime has
 * passed. The egg and gift lists, filled by ManageHint and trimmed by Forget, let a whole group
 * restart its wait together.
 */
#include "src/machine/hint_manager.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/world/world.h"
#include "src/machine/hint.h"

namespace Pelkin {

void HintManager::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("showTimer", showTimer);
}

void HintManager::Awake() { instance = this; }

void HintManager::OnDestroy() {
  // If another manager has since taken over instance, destroying this one leaves it in place.
  if (instance == this) instance = nullptr;
}

void HintManager::ManageHint(Hint& hint) {
  if (hint.type == HintType::HintTapEgg)
    eggHints.emplace_back(&hint);
  else if (hint.type == HintType::HintTapGift)
    giftHints.emplace_back(&hint);
}

void HintManager::Forget(const Hint& hint) {
  auto same = [&hint](const eng::Ref<Hint>& r) { return r.id() == hint.id(); };
  std::erase_if(eggHints, same);
  std::erase_if(giftHints, same);
}

// Not a plain query: true marks the slot as taken, while a refusal changes nothing, so an
// off-screen hint does not block others.
bool HintManager::CanShowHint(const Hint& hint) {
  if (state == HintManState::Show) return false;
  const eng::GameObject* holder = hint.gameObject().parent();
  if (!World::ObjIsInCameraArea(holder ? *holder : hint.gameObject())) return false;
  state = HintManState::Show;
  showTimer = 0;
  return true;
}

// Reaches every registered egg hint, the one that just played included, so the others don't wiggle
// right after it.
void HintManager::ResetEggHintTimers() {
  for (const auto& h : eggHints)
    if (Hint* x = h.Get()) x->ResetInterval();
}

void HintManager::ResetGiftHintTimers() {
  for (const auto& h : giftHints)
    if (Hint* x = h.Get()) x->ResetInterval();
}

void HintManager::Update() {
  if (state != HintManState::Show) return;
  showTimer += eng::Time::deltaTime;
  if (showTimer >= showTime) {
    showTimer = 0;
    state = HintManState::None;
  }
}

}  // namespace Pelkin
