#pragma once
// The inert copy of a movable object in decoration mode. A finger on it drags it along the floor
// and in depth (moving the finger up moves it back): x stays inside the room's walls, z within
// [kMinZ, kMaxZ], and it always stands on the floor. Leaving the mode moves the real object
// (`originalTransform`) to where the copy stands.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class GameObject;
class ShapeRenderer;
}  // namespace eng

namespace Pelkin {

class DecorateObject : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "DecorateObject"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kMinZ = 0.4f, kMaxZ = 2.8f;

  bool dragging = false;
  PelkTouchPtr touch;
  eng::Vec3 startMousePos, startPos;
  eng::Ref<eng::GameObject> originalTransform;  // the real object
  eng::Ref<eng::ShapeRenderer> highlight;       // the glow on the floor under the copy

  // Strips a fresh copy of everything but its looks and its touch area: every component of its
  // root, the countdown timers, and physics, drop areas and behaviour on its children. Run inside
  // a Construction scope, so nothing stripped ever wakes.
  static void MakeInert(eng::GameObject& copy);
  // Makes the copy's touch area (its first Touchable; a box on the root when it has none) deliver
  // to this component as type DecorateObject, and adds the highlight.
  void Hook();

  void OnTouch(const PelkTouchPtr& t) override;
  void Update() override;

  // Where a copy dragged from startPos by the finger's world movement (x, y) ends up.
  static eng::Vec3 DraggedTo(eng::Vec3 startPos, eng::Vec2 fingerMove);
};

}  // namespace Pelkin
