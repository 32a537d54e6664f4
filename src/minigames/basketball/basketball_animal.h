#pragma once
// One of the three animals that serve as balls: walks to its waiting spot, is loaded and fired by
// the cannon, and decides from what it touches in flight whether the shot scored (through a ring,
// then onto the reward) or missed (the ground, a side wall). Reports to the game controller.
//
// Walking is kinematic and moved in the physics step; a fired animal is a dynamic sphere with the
// bouncy material. An animal that leaves every collider (through the floor, far out of the top or
// the sides) or stays in the air too long is taken out with a log line, so a run always ends.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_material.h"
#include "src/minigames/basketball/basketball_animal_state.h"

namespace eng {
class Collider;
class Rigidbody;
class SkeletonAnimation;
class SphereCollider;
}  // namespace eng

namespace Pelkin {

class BasketballAnimalAnimationList;
class BasketballGameController;
class SkeletonAnimationsController;

class BasketballAnimal : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballAnimal"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // Longest flight before an animal that never lands is taken out, seconds.
  static constexpr float kMaxFlightSeconds = 12;
  // Out of the game beyond these (world units): below the floor, above the view, past the walls.
  static constexpr float kLowestY = -12, kHighestY = 40, kSideMargin = 4;

  eng::Ref<eng::GameObject> shadow;
  eng::Ref<eng::SkeletonAnimation> skeleton;
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<BasketballAnimalAnimationList> animList;
  eng::Ref<eng::SphereCollider> myCollider;
  eng::PhysicsMaterial ball{.friction = 0.6f, .bounciness = 0.6f};
  eng::PhysicsMaterial animal{.friction = 0.8f, .bounciness = 0};
  BasketballAnimalState state = BasketballAnimalState::Init;
  eng::Ref<eng::GameObject> target;  // the waiting spot it walks to

  eng::Vec3 screenLeftPos, screenRightPos, targetPos, beginPos, startPos;
  float moveTime = 2, moveTimer = 0;
  float moveForce = 40;  // walk animation speed × 10
  float collisionStayTimer = 0, collisionStayTime = 0.5f;
  float stuckStayTimer = 0, stuckStayTime = 1.5f;
  float flightTimer = 0;
  bool clearShot = false;      // passed through a ring during this flight
  bool canSwitchState = false;  // has rested long enough

  SkeletonAnimationsController* animController() const;
  void InitOffSreenPosition(int index);
  void SetTarget(eng::GameObject* spot);
  void GoToTarget(float time);
  void ReadyForCannon();
  void ShootFromCannon();
  void RemoveFromStage();
  void MoveFromScreen();
  void RemovedFromStage();
  void AddToQue();
  void SetBallMaterial();
  void SetAnimalMaterial();
  void WalkMode();
  void CannonMode();
  void SetSkin(const std::string& kind);

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  BasketballGameController* Game() const;
  void Stop();
  void MoveAlong(eng::Vec3 to);
  void CheckEscape();
  // Has rested long enough where it lies (on `on`): rejoins, walks off or, still flying, misses.
  void Rested(const std::string& on);
  void TakeOut(const std::string& why);
};

}  // namespace Pelkin
