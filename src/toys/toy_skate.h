#pragma once
// The skateboard: the rider rolls back and forth in front of the board's spot, once when it got
// on by itself and five times when the player put it there or tapped it; each tap also makes the
// next pass a trick (an ollie, a kickflip or a spin in the air) and restarts the five rides. When
// the rides are over the board rolls back to its spot and the rider gets off.
//
// The ride is a timeline of its own: the board's offset follows a sine of `rideRange` and
// `ridePeriod` (narrowed near a wall), and the moments the authored ride would mark with events
// (a change of direction, a cycle completed, a trick's take-off and landing, the end) call the
// operations below. The board's own skeleton (animList) rolls its wheels: RideLeft or RideRight
// for each pass from end to end (half a ride each), Idle when it stands.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

class AnimationListSkate;
class SkeletonAnimationsController;

class ToySkate : public ToyBase {
 public:
  const char* TypeName() const override { return "ToySkate"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kPivotLift = 0.6f;  // the rider's pivot, raised to its middle (it may spin)
  static constexpr float kTrickHeight = 0.9f;  // of a trick's jump, world units

  // --- Template values ---
  int maxCyclesForced = 5;  // rides after a drop or a tap
  int maxCyclesAuto = 1;    // rides for an animal that got on by itself
  float rideRange = 1.6f;   // how far the board rolls either side of its spot, world units
  float ridePeriod = 2.4f;  // seconds of one ride there and back
  std::vector<std::string> tricks = {"none", "ollie", "kickflip", "spin"};  // 0 is a plain ride
  eng::Ref<eng::GameObject> skateboard;  // the board that rolls (the seat rides on it)
  eng::Ref<AnimationListSkate> animList;  // the board's own animations (its skeleton is on skateboard)

  // --- Run-time state ---
  int currentTrick = 0;     // trick of the next pass, 0 for none
  int cyclesCompleted = 0;
  bool isCycleCompleted = false;  // the end of the ride has come: the rider gets off
  bool riding = false, ending = false;
  float ridePhase = 0;      // radians along the ride
  int direction = 0;        // -1 rolling left, +1 right, 0 standing
  int trickInAir = 0;       // the trick being jumped, 0 when on the ground
  float trickPhase = 0;     // 0 to 1 over the jump
  SkeletonAnimationsController* animController = nullptr;  // animList's, built on Start

  void Start() override;
  void BeginEquip(eng::GameObject& obj) override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void BeginRemove() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;
  void Update() override;
  // Shown again (decoration mode hides the room) while a rider is on: the ride starts again.
  void OnEnable() override;

  // The ride's moments.
  void ChangeWheelDirection(int dir);
  void ResetTrickNumber() { currentTrick = 0; }
  void BeginInAirAnim();
  void EndInAirAnim();
  void IdleCycleCompleted() { ++cyclesCompleted; }
  void EndAnimationCompleted() { isCycleCompleted = true; }

 private:
  void Ride(float dt);
  // The board's skeleton: Idle, or the pass towards `dir` (-1 left), once.
  void PlayBoard(bool idle, int dir);
  float Range() const;
};

}  // namespace Pelkin
