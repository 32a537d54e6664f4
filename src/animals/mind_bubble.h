#pragma once
// The thought bubble above every animal, egg and newborn. It shows a need (hunger, growing up), a
// feeling (heart, happiness) or a conversation emoji, grows in and out smoothly, pulses while it
// asks to grow up and hides itself after its display time for the short-lived kinds (AdultFeed,
// Communicate). The bubble's own scale is its size: 0 when hidden, about maxScale when shown.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/animals/mind_bubble_display_state.h"
#include "src/animals/mind_bubble_emoji.h"
#include "src/animals/mind_bubble_state.h"
#include "src/animals/mind_bubble_type.h"
#include "src/input/touch_receiver.h"

namespace eng {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace Pelkin {

class AnimalBabyBehaviour;
class AnimalBehaviour;

class MindBubble : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "MindBubble"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // Sides of the box the longest side of an icon is fitted into, in sprite pixels; the icon's
  // renderer maps this many pixels to one local unit.
  static constexpr float kIconBox = 90;

  // --- Template values ---
  std::vector<std::string> icons;             // by MindBubbleState
  std::vector<std::string> communicateIcons;  // by MindBubbleEmoji
  eng::Ref<eng::SpriteRenderer> iconPlaceholder;
  eng::Ref<eng::GameObject> goPostcard;  // a postcard picture, hidden whenever an adult's bubble shows
  float displayTime = 3;                 // seconds a self-hiding showing lasts unless told otherwise
  float maxScale = 2, pulsateScale = 0.25f, pulsateFrequency = 4, smoothTime = 0.2f;
  // The owner: one of the two is set.
  eng::Ref<AnimalBabyBehaviour> animalBaby;
  eng::Ref<AnimalBehaviour> animal;
  eng::Ref<eng::BoxCollider2D> myCollider;  // taps on the bubble

  // --- Run-time state ---
  float customTime = 0;  // display time of the current showing, seconds
  float displayTimer = 0;
  float scale = 0, velocity = 0;
  MindBubbleType bubleType = MindBubbleType::Feed;
  MindBubbleDisplayState displayState = MindBubbleDisplayState::Hide;
  MindBubbleState shownState = MindBubbleState::BabyEat;  // the last state shown (not an emoji)

  // customTime 0 means displayTime. `postcard` shows the postcard picture instead of the icon.
  void Show(MindBubbleState state, float customTime = 0, bool postcard = false);
  void ShowEmoji(MindBubbleEmoji emoji, float customTime = 0);
  // Puts the sprite on the icon, scaled so that its longer side fits the kIconBox box.
  void SetImage(const std::string& sprite);
  void Hide();
  bool IsShowing() const { return displayState == MindBubbleDisplayState::Show; }
  bool CanGrowUp() const { return bubleType == MindBubbleType::GrowUp; }
  // Eggs and newborns take taps through their bubble; an adult's bubble hands the tap to the
  // adult, whose own tap area lies behind it.
  void OnTouch(const PelkTouchPtr& touch) override;

  void Awake() override;
  void Update() override;

 private:
  void SetIconVisible(bool visible);
};

}  // namespace Pelkin
