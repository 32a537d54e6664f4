#pragma once
// The ball pit: an animal wades to and fro among ballCount physics balls (made from the ball
// template when the pit starts, eight to a row), hops every one to three seconds and jumps high
// half a second after a tap (also a tap while it is in the air, after it lands). Every landing
// kicks the balls near the pit up. It leaves on the stay timer, never in mid-air.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class BallPitBall;

class ToyBallPit : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyBallPit"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr int kRowLength = 8;
  static constexpr float kKickRange = 1;  // units from the pit

  // --- Template values ---
  std::string templateBall = "BallPitBall";
  int ballCount = 40;
  float ballForce = 0.25f;
  float jumpVelocity = 5, lowJumpVelocity = 4;
  float walkDistance = 0.8f;
  float gravity = -9.81f;
  eng::Ref<eng::GameObject> ballCover;  // hides the balls while they settle
  float coverTime = 1;

  // --- Run-time state ---
  std::vector<eng::Ref<BallPitBall>> balls;
  float midairY = 0, velocity = 0;
  bool midair = false;
  float walkX = 0;
  int walkDir = 1;
  float jumpDelay = 0, lowJumpDelay = 0;
  bool triggerJump = false, isLowJump = false, hadAnimal = false;
  int landings = 0;  // landings in the pit so far (kicks)

  ToyBallPit() { toy_type = ToyType::BallPit; }

  void Start() override;
  void JumpEnded() override;
  void EquipedUpdate() override;
  void BeginRemove() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeOff(float speed, bool low);
  void PlayWalk();
};

}  // namespace Pelkin
