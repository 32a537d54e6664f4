#pragma once
// The seesaw board: with a rider on each seat it tips from one end to the other and, past its
// limit, throws the rider of the rising end into the air and back (with a somersault when the
// player tapped while both sat), then tips the other way. With one rider or none it stays still.
// Not a toy itself: its two seats (ToySeesawBase) hold the riders.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class ToySeesawBase;

class ToySeesaw : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "ToySeesaw"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // --- Template values ---
  float rotationLimit = 15;   // degrees of tilt at which the board throws
  float speedMultiplier = 2;  // tilt speed, degrees per second
  float jumpHeight = 2;       // of the throw
  eng::Ref<eng::GameObject> pivotTransform;  // the board, turning about its middle
  eng::Ref<ToySeesawBase> seats[2];          // seat 0 (left, side -1) and seat 1 (right, side +1)
  std::vector<float> trickRotations;         // somersaults a tap chooses from, degrees

  // --- Run-time state ---
  int side = 1;  // the way the board tips now: +1 raises the right end
  float rot = 0;
  bool midair = false;
  float jumpTimer = 0, midairY = 0;
  float trickRotation = 0, queuedTrickRotation = 0, animalRotation = 0;

  // The seat whose rider the board throws next.
  ToySeesawBase* Thrown() const;
  void OnTouch(const PelkTouchPtr& touch) override;
  void Start() override;
  void Update() override;
};

}  // namespace Pelkin
