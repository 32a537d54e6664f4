#pragma once
// The trampoline: the rider bounces on the mat five times and gets off; a tap makes the next
// bounce higher and spins it (180, 360, -360 or 720 degrees), and restarts the count of five.
// A half turn leaves the rider upside down, so the bounce after it always completes the turn.
// While it bounces the rider's pivot is raised to its middle (its first child lowered to match)
// so that it spins about its centre.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "src/toys/bonus_action.h"
#include "src/toys/toy_base.h"

namespace eng {
class KeyframeAnimator;
}

namespace Pelkin {

class ToyTrampoline : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyTrampoline"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kPivotLift = 0.6f;  // the rider's pivot, raised to its middle while bouncing

  // --- Template values ---
  int jumpCount = 5;                  // bounces before the rider gets off
  float trampolineJumpSpeed = 1.5f;   // bounce phase per second
  float trampolineJumpHeight = 1.5f;  // height of a plain bounce
  float bonusJumpHeight = 1;          // extra height of a trick bounce
  eng::Ref<eng::KeyframeAnimator> animator;  // the mat's animator
  std::string trampolineAnimation = "bounce";  // its state for one bounce of the mat

  // --- Run-time state ---
  float finalJumpHeight = 0;  // of the current bounce
  float bonusRotation = 0, currentRotation = 0;  // spin of the current bounce and its start, degrees
  float jumpAnimPhase = 0;    // 0 to 1 over one bounce
  int jumpCounter = 0;        // bounces since getting on or since the last trick
  BonusAction bonusAction = BonusAction::None, prevBonusAction = BonusAction::None;
  bool rotate = false;        // the current bounce spins the rider
  std::vector<std::pair<BonusAction, float>> bonusPairs;  // trick angles

  void Awake() override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void BeginRemove() override;
  void EndRemove() override;
  // One bounce begins.
  void StartJump();

 private:
  void IgnoreRider(bool ignore);
};

}  // namespace Pelkin
