/*
 * Shows how far the run has come towards the next trophy by sliding an animal icon along a bar.
 * Awake remembers where the icon and the trophy picture start, InitTrophy lays out the bar for the
 * stored trophy index or hides it, and MoveToNewPos starts a slide that Update carries out.
 * InitTrophy shifts the picture from wherever it stands, so Restart puts it back before calling it
 * again; otherwise it would move another bar width right.
 */
#include "src/minigames/basketball/basketball_progress.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "src/core/store/saved_data.h"
#include "src/minigames/basketball/stored_int.h"

namespace Pelkin {

void BasketballProgress::DescribeFields(eng::FieldSink& out) const {
  out.Add("isActive", isActive);
  out.Add("trophyLevel", trophyLevel);
  out.Add("state", static_cast<int>(state));
  out.Add("animalX", animalImage ? animalImage->anchoredPosition.x : 0.0f);
}

void BasketballProgress::Awake() {
  if (eng::RectTransform* a = animalImage.Get()) animalInitialPos = a->anchoredPosition;
  if (eng::Image* t = trophyImage.Get())
    if (auto* r = t->gameObject().GetComponent<eng::RectTransform>()) trophyInitialPos = r->anchoredPosition;
}

// The upper limit is the trophy count itself, not the last index, because that value means every
// trophy is won.
int BasketballProgress::StoredTrophyLevel() const {
  return ReadStoredInt("trophieLevel", 0, 0, static_cast<int>(trophies.size()));
}

// Never below 1, since the result divides the bar width.
int BasketballProgress::StepsOfCurrentTrophy() const {
  if (trophyLevel < 0 || trophyLevel >= static_cast<int>(trophieLevels.size())) return 1;
  return std::max(1, trophieLevels[static_cast<size_t>(trophyLevel)]);
}

void BasketballProgress::InitTrophy() {
  trophyLevel = StoredTrophyLevel();
  // A trophy without a level count cannot be won either.
  const int winnable = static_cast<int>(std::min(trophies.size(), trophieLevels.size()));
  // With five pictures but four level counts, index 4 already hides the bar. isActive then stays
  // false, which the game controller reads as endless mode.
  if (trophyLevel >= winnable) {
    if (eng::Image* t = trophyImage.Get()) t->gameObject().SetActive(false);
    gameObject().SetActive(false);
    isActive = false;
    return;
  }
  isActive = true;
  gameObject().SetActive(true);
  bool allOwned = true;
  for (int level : trophieLevels)
    if (SavedData::GetInt("trophie" + std::to_string(level) + "owned", 0) != 1) allOwned = false;
  if (allOwned) return;
  if (eng::Image* t = trophyImage.Get()) {
    t->gameObject().SetActive(true);
    if (auto* r = t->gameObject().GetComponent<eng::RectTransform>())
      r->anchoredPosition = r->anchoredPosition + eng::Vec2{progressBarWidth, 0};
  }
  SetTrophyPicture(trophies[static_cast<size_t>(trophyLevel)]);
  MakeSteps(StepsOfCurrentTrophy());
}

void BasketballProgress::SetTrophyPicture(const std::string& sprite) {
  eng::Image* t = trophyImage.Get();
  if (!t) return;
  t->sprite = sprite;
  auto* r = t->gameObject().GetComponent<eng::RectTransform>();
  const eng::Vec2 native = eng::Draw::NativeSize(sprite);
  // A picture without a usable height keeps its old size and scale, which also avoids dividing by
  // zero.
  if (!r || native.y <= 0) return;
  r->sizeDelta = native;
  // A picture 166 high gives s = 0.5 and is drawn at scale 0.7, so about 116 high; the added 0.2
  // makes it stand out beyond defaultTrophyHeight.
  const float s = defaultTrophyHeight / native.y;
  t->transform().SetLocalScale({s + 0.2f, s + 0.2f, s});
}

// Replaces the old marks with n - 1 new ones, leaving out both ends of the bar. For n = 4 they
// stand 244.25, 488.5 and 732.75 right of the template; n = 1 makes none.
void BasketballProgress::MakeSteps(int n) {
  eng::GameObject* holder = stepPlaceholder.Get();
  eng::RectTransform* tmpl = stepTemplate.Get();
  if (!holder || !tmpl) return;
  for (const auto& child : holder->children()) eng::GameObject::Destroy(child.get());
  const eng::Image* from = tmpl->gameObject().GetComponent<eng::Image>();
  for (int i = 1; i < n; ++i) {
    const eng::Vec2 at = tmpl->anchoredPosition + eng::Vec2{progressBarWidth / static_cast<float>(n) * static_cast<float>(i), 0};
    eng::Image* img = eng::ui::CreateImage(holder, "Step" + std::to_string(i), from ? from->sprite : "", tmpl->anchorMin, at,
                                           tmpl->sizeDelta);
    if (from) img->color = from->color;
    img->raycastTarget = false;
  }
}

// Aims one step right of where the icon is now, 195.4 units for a trophy of five levels. A call
// during a slide would measure from the point reached so far, so the previous slide has to be
// finished for the icon to meet its mark.
void BasketballProgress::MoveToNewPos() {
  if (!isActive) return;
  eng::RectTransform* a = animalImage.Get();
  if (!a) return;
  startPos = a->anchoredPosition;
  endPos = startPos + eng::Vec2{progressBarWidth / static_cast<float>(StepsOfCurrentTrophy()), 0};
  moveTimer = 0;
  state = ProgresState::Moving;
}

void BasketballProgress::Restart() {
  if (eng::RectTransform* a = animalImage.Get()) a->anchoredPosition = animalInitialPos;
  if (eng::Image* t = trophyImage.Get())
    if (auto* r = t->gameObject().GetComponent<eng::RectTransform>()) r->anchoredPosition = trophyInitialPos;
  state = ProgresState::InPlace;
  InitTrophy();
}

void BasketballProgress::Update() {
  if (state != ProgresState::Moving) return;
  moveTimer += eng::Time::deltaTime;
  // The seconds serve directly as the fraction, which fits a moveTime of 1.
  if (eng::RectTransform* a = animalImage.Get()) a->anchoredPosition = eng::Lerp(startPos, endPos, moveTimer);
  if (moveTimer >= moveTime) {
    state = ProgresState::InPlace;
    moveTimer = 0;
  }
}

}  // namespace Pelkin
