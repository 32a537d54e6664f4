/*
 * Turns a request for a state or an emoji into an icon, a kind and a fresh timer, and animates the
 * bubble's scale frame by frame. Show and ShowEmoji set the icon and fields at once, while Update
 * eases the scale towards the size those fields ask for. Hide leaves icon and kind in place, so
 * the picture stays on while the bubble shrinks.
 */
#include "src/animals/mind_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"

namespace Pelkin {
namespace {
// Poop keeps the kind of the showing before it: after Feed it stays until hidden, after
// Communicate it times out. Love, Heart and Happy take the default.
MindBubbleType TypeFor(MindBubbleState state, MindBubbleType current) {
  switch (state) {
    case MindBubbleState::BabyEat: return MindBubbleType::Feed;
    case MindBubbleState::AdultEat: return MindBubbleType::AdultFeed;
    case MindBubbleState::Growup: return MindBubbleType::GrowUp;
    case MindBubbleState::Poop: return current;
    default: return MindBubbleType::Communicate;
  }
}
}  // namespace

void MindBubble::DescribeFields(eng::FieldSink& out) const {
  out.Add("showing", IsShowing());
  out.Add("type", static_cast<int64_t>(bubleType));
  out.Add("state", static_cast<int64_t>(shownState));
  out.Add("scale", scale);
  if (const eng::SpriteRenderer* icon = iconPlaceholder.Get()) out.Add("icon", std::string_view(icon->sprite));
}

void MindBubble::Awake() {
  scale = 0;
  transform().SetLocalScale({0, 0, 0});
  displayState = MindBubbleDisplayState::Hide;
}

void MindBubble::Show(MindBubbleState state, float custom, bool postcard) {
  displayTimer = 0;
  customTime = custom != 0 ? custom : displayTime;
  const auto index = static_cast<size_t>(state);
  if (index < icons.size()) SetImage(icons[index]);
  else eng::Log::Warning("Mind bubble has no icon for state " + std::to_string(index));
  SetIconVisible(!postcard);
  if (animal) {
    if (eng::GameObject* pc = goPostcard.Get()) pc->SetActive(postcard);
    if (postcard)
      if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::AnimalYaaYY);
  }
  shownState = state;
  bubleType = TypeFor(state, bubleType);
  displayState = MindBubbleDisplayState::Show;
}

void MindBubble::ShowEmoji(MindBubbleEmoji emoji, float custom) {
  displayTimer = 0;
  customTime = custom != 0 ? custom : displayTime;
  const auto index = static_cast<size_t>(emoji);
  if (index < communicateIcons.size()) SetImage(communicateIcons[index]);
  else eng::Log::Warning("Mind bubble has no emoji icon " + std::to_string(index));
  SetIconVisible(true);
  if (eng::GameObject* pc = goPostcard.Get()) pc->SetActive(false);
  bubleType = MindBubbleType::Communicate;
  displayState = MindBubbleDisplayState::Show;
}

void MindBubble::SetImage(const std::string& sprite) {
  eng::SpriteRenderer* icon = iconPlaceholder.Get();
  if (!icon) return;
  icon->sprite = sprite;
  icon->size = {0, 0};
  icon->pixelsPerUnit = kIconBox;
  eng::Transform& t = icon->transform();
  // Undoes the factor fitted for the previous icon, which a picture of unknown size would
  // otherwise inherit through the early return below.
  t.SetLocalScale({1, 1, 1});
  const eng::Vec2 n = eng::Draw::NativeSize(sprite);
  if (n.x <= 0 || n.y <= 0) {
    eng::Log::Warning("Mind bubble icon '" + sprite + "' has no size; drawn as it is");
    return;
  }
  // The smaller factor wins so that both sides fit: 180 x 90 gives min(1, 0.5) = 0.5, drawn 90 x
  // 45. Small pictures are enlarged: 45 x 30 gives min(3, 2) = 2.
  const float s = std::min(kIconBox / n.y, kIconBox / n.x);
  t.SetLocalScale({s, s, s});
}

void MindBubble::SetIconVisible(bool visible) {
  if (eng::SpriteRenderer* icon = iconPlaceholder.Get()) icon->SetEnabled(visible);
}

void MindBubble::Hide() {
  displayState = MindBubbleDisplayState::Hide;
  displayTimer = 0;
}

void MindBubble::OnTouch(const PelkTouchPtr& touch) {
  if (AnimalBabyBehaviour* baby = animalBaby.Get()) baby->OnTouch(touch);
  // An adult's bubble stands in front of its own tap area: a finger on it means the animal (a
  // tap on the grow-up bubble grows it up).
  else if (AnimalBehaviour* owner = animal.Get()) owner->OnTouch(touch);
}

void MindBubble::Update() {
  float target = 0;
  if (bubleType == MindBubbleType::GrowUp)
    target = static_cast<float>(std::sin(eng::Time::time * pulsateFrequency)) * pulsateScale;
  // With the default values a grow-up bubble swings between 1.75 and 2.25. The pulse is dropped
  // when hiding, so the target is exactly 0.
  target = IsShowing() ? target + maxScale : 0;
  // Follows the display state and not the scale, so a bubble that is still shrinking no longer
  // takes taps.
  if (eng::BoxCollider2D* c = myCollider.Get()) c->SetEnabled(IsShowing());
  scale = eng::SmoothDamp(scale, target, velocity, smoothTime);
  transform().SetLocalScale({scale, scale, scale});
  if (IsShowing() && (bubleType == MindBubbleType::AdultFeed || bubleType == MindBubbleType::Communicate)) {
    // Counts from the start of the showing, so the time spent growing in is part of the display
    // time.
    displayTimer += eng::Time::deltaTime;
    if (customTime <= displayTimer) Hide();
  }
}

}  // namespace Pelkin
