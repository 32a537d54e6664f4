#pragma once
// The box: a loose body (ToyLooseBody, no material after a throw) that jumps onto the head of a
// walking animal it touches, rides there upside down for onTime seconds and jumps back down to
// the floor. That animal ignores boxes for noBoxTime seconds from the moment the box jumped on.
// A tap on the riding box does not pick it up: it spurs the animal to a faster run.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/toys/toy_loose_body.h"

namespace Pelkin {

class AnimalBehaviour;

class ToyBox : public ToyLooseBody {
 public:
  const char* TypeName() const override { return "ToyBox"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kJumpRate = 1.5f;  // jump phase per second

  // --- Template values ---
  float jumpHeight = 1;
  float smoothTime = 0.1f;  // seconds: damping of the tilt during a jump
  eng::Vec3 offset{0, 1.3f, -0.05f};  // the box's place on the head, from the animal's position
  float onTime = 5;                   // seconds on the head after the jump up
  float noBoxTime = 60;               // seconds the animal ignores boxes from the jump up

  // --- Run-time state ---
  float jumpTime = 0;  // phase of the current jump, 0 to 1
  eng::Vec3 startPos;
  float smoothAngleVelocity = 0;
  bool onAnimal = false;
  bool snap = false;  // sitting on the head
  eng::Ref<AnimalBehaviour> animal;
  float onTimer = 0;

  ToyBox() { restoreMaterial = false; }

  void Update() override;
  void OnTouch(const PelkTouchPtr& touch) override;

 protected:
  void LooseContactEnter(const eng::Collision& c) override;

 private:
  // One frame of a jump from `start` to `end`, tilting towards `rotation` degrees; true on landing.
  bool AnimateFromTo(eng::Vec3 start, eng::Vec3 end, float rotation);
  void RideFrame();
  void GetOff();
};

}  // namespace Pelkin
