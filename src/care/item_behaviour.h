#pragma once
// Base of the care items on the in-game view (food box, milk bottle, speaker): user-interface
// elements a finger drags onto animals or taps. Each rests at `initialPos`, taken when it starts,
// and glides back there when let go. Fingers reach it through a Touchable of type Item.
//
// Positions are the element's pivot on screen in reference pixels (x right, y down, z 0), the
// same space as PelkTouch::screenPos; SetPosition moves the element by its anchored position.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/care/item_state.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class Collider2D;
class Image;
}  // namespace eng

namespace Pelkin {

class ItemBehaviour : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "ItemBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override;

  ItemState state = ItemState::None;
  eng::Ref<eng::Image> img;  // the item's picture
  PelkTouchPtr touch;        // the finger holding or tapping it
  eng::Vec3 initialPos;      // resting place
  float timer = 0;           // seconds of the glide home

  void Start() override;
  void Update() override {}
  // Lets go: the item glides home.
  virtual void CancelInteraction();
  // A finger came down on the item: it follows the finger.
  void OnTouch(const PelkTouchPtr& t) override;

  eng::Vec3 position() const;
  void SetPosition(eng::Vec3 p);

  // Side of the square, in world units, searched for animals under a dragged item.
  static constexpr float kProbeSize = 1;

 protected:
  // One frame of the glide home: `timer` grows by the frame time and the item moves that fraction
  // of the way from where it is, so it eases in. True (timer back to 0) once `timer` has reached 1,
  // or passed it when `strictlyPast`.
  bool GlideHome(bool strictlyPast);
  // Follows the finger, keeping the grip point `offset` (position minus finger when it came down).
  void FollowFinger(eng::Vec3 offset);
  // The 2D colliders overlapping a kProbeSize square at the room point under the item.
  std::vector<eng::Collider2D*> CollidersUnder() const;
  bool FingerLifted() const { return !touch || touch->finished(); }
};

}  // namespace Pelkin
