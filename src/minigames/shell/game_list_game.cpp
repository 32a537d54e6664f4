/*
 * Switches one entry of the games list between open and locked by setting which canvas groups are
 * shown and which take input. In the locked state inactiveClickHandler is the one group that takes
 * taps, and OnClickInactive answers them with feedback alone.
 */
#include "src/minigames/shell/game_list_game.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "src/core/audio/sound_controller.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

// How faint the play sign of a locked entry is drawn: it cannot be pressed.
constexpr float kDisabledAlpha = 0.35f;

// Showing and taking input are separate, so a group can stay visible without catching taps. An
// unset reference is skipped.
void Set(const eng::Ref<eng::CanvasGroup>& ref, bool shown, bool interactable) {
  eng::CanvasGroup* g = ref.Get();
  if (!g) return;
  g->gameObject().SetActive(shown);
  g->interactable = interactable;
  g->blocksRaycasts = interactable;
}

void SetAlpha(const eng::Ref<eng::CanvasGroup>& ref, float alpha) {
  if (eng::CanvasGroup* g = ref.Get()) g->alpha = alpha;
}

}  // namespace

void GameListGame::DescribeFields(eng::FieldSink& out) const { out.Add("unlocked", unlocked); }

void GameListGame::Enable() {
  unlocked = true;
  Set(animal, true, true);
  Set(play, true, true);
  SetAlpha(play, 1);
  Set(background, true, true);
  Set(animalEgg, false, false);
  Set(inactiveClickHandler, false, false);
}

// Has to set each group that Enable sets, since either may follow the other.
void GameListGame::Disable() {
  unlocked = false;
  Set(animal, false, false);
  Set(play, true, false);
  SetAlpha(play, kDisabledAlpha);
  Set(background, true, false);
  Set(animalEgg, true, false);
  Set(inactiveClickHandler, true, true);
}

void GameListGame::OnClickInactive() {
  if (LerpScale* s = inactiveScaleFeedback.Get()) s->StartLerp();
  if (LerpColor* c = inactiveColorFeedback.Get()) c->StartLerp();
  SoundController::Play(Sounds::NotEnough);
}

}  // namespace Pelkin
