#pragma once
// The swing: a seat hanging on two ropes from a frame, swung as a pendulum. A rider gets a push
// when it sits down; each swipe across it pushes the seat further along the swipe, and a finger
// dragged over it and let go pushes it by the drag. Every touch restarts the five-second stay,
// so a swipe here swings rather than taking the rider off. The seat creaks when it passes the
// bottom of its arc, left or right by the way it goes.
//
// The swing has no ToyType of its own: every room has one from the first play, kept where the
// player put it under the store key kStoreKey (World::LoadSwing).
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

class ToySwing : public ToyBase {
 public:
  const char* TypeName() const override { return "ToySwing"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr const char* kStoreKey = "Swing";
  static constexpr float kRopeLength = 2.5f;    // pivot to the point pushed, world units
  static constexpr float kGravity = 9.81f;      // units/s²
  static constexpr float kDamping = 0.25f;      // 1/s: the swing slows by itself
  static constexpr float kMaxAngle = 75;        // degrees either side: the ropes stay slack-free
  static constexpr float kCreakWithin = 35;     // degrees from the bottom where it creaks

  // --- Template values ---
  eng::Ref<eng::GameObject> swingSeat;  // the hanging part, turning about its own position
  float force = 1.5f;                   // push strength

  // --- Run-time state ---
  PelkTouchPtr touch;  // the finger pushing now
  eng::Vec3 lastPos, currentPos;
  float angle = 0;            // of the seat, degrees (positive: swung to the right)
  float angularVelocity = 0;  // degrees per second

  // A push with `impulse` (world units) at the point kRopeLength below the pivot along the seat.
  void ApplyImpulse(eng::Vec2 impulse);

  ToySwing() { hasToyType = false; }
  bool SwipeRemovesRider() const override { return false; }
  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PelkTouchPtr& t) override;
  void Update() override;

 private:
  void Swing(float dt);
  void Push();
};

}  // namespace Pelkin
