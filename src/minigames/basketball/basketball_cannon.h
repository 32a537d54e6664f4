#pragma once
// The cannon: takes the Ready animal standing in its loading zone, hops it into the barrel, aims
// (drag towards the finger, or a barrel that sweeps by itself in button mode), shows the flight
// preview dots and fires the animal as a physics ball. Touched through its Touchable.
#include <string>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/care/animal_jump_state.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"
#include "src/minigames/basketball/controll_type.h"
#include "src/toys/toy_state.h"

namespace eng {
class Collider;
}

namespace Pelkin {

class BasketballAnimal;
class CameraShake;
class LerpScale;

class BasketballCannon : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "BasketballCannon"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::GameObject> toySnapPosition;   // where the loaded animal sits; the shot starts there
  eng::Ref<eng::GameObject> pivotRotTransform;  // barrel pivot; its up direction is the shot's
  eng::Ref<eng::GameObject> fakePivot;          // its up is set towards the finger
  eng::TrackEntryPtr animationTrack;            // the pending squat before the hop
  eng::Ref<BasketballAnimal> animal;
  eng::Vec3 startPos;
  float jumpTime = 0;
  AnimalJumpState jumpState = AnimalJumpState::Neutral;
  ToyState state = ToyState::Empty;

  float smoothTime = 0.2f;
  float smoothAngleVelocity = 0, rotationVelocity = 0;
  float jumpHeight = 2;
  float shootForce = 10;
  PelkTouchPtr touch;
  bool dragging = false;
  eng::Vec3 lastDragPos;
  std::string shootFx = "effects/poof.json";
  std::vector<eng::Ref<eng::GameObject>> trajectoryPoints;  // at least 20
  eng::Ref<eng::GameObject> trajectoryObj;
  ControllType controlType = ControllType::UserRotateCannon;
  float lerpTimer = 0;
  eng::Ref<CameraShake> cameraShake;
  eng::Ref<LerpScale> lerpScale;

  // The loading zone's and the cannon's own trigger: loads a Ready animal while empty in play.
  void OnTriggerEnterCannon(eng::Collider& other);
  void OnTouch(const PelkTouchPtr& t) override;
  void BeginEquip(BasketballAnimal& a);
  virtual void JumpEnded() {}
  virtual void EndEquip();
  virtual void EndRemove();  // fires
  // Places the aim dots along the path the loaded animal will fly, up to the first thing it hits.
  void DrawTajectory();
  static constexpr int kTrajectorySteps = 60;  // physics steps looked ahead; a dot every third from the sixth
  int shotsFired = 0;                          // this scene
  static float ClampAngle(float angle, float from, float to);
  static eng::Vec3 Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t);
  // Turns the loaded barrel as a finger dragged to `point` (world) would; not while a finger aims.
  void AimAt(eng::Vec3 point);
  // Drops whatever it holds (a restart): empty, no touch, dots hidden.
  void ResetCannon();
  // The barrel's angle about z, degrees.
  float BarrelAngle() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override { OnTriggerEnterCannon(other); }

 private:
  void EquippingFrame();
  void AimFrame();
  void SetDotsVisible(bool on);
  // The barrel angle of this frame for a drag towards `point` (smoothed, within 60 degrees of upright).
  float DragAngleTowards(eng::Vec3 point);
  // Sets the barrel, keeps the animal in it and redraws the dots.
  void ApplyAim(float angle);
  // A solid collider other than an animal overlaps the ball at `centre`.
  bool WouldHitSomething(eng::Vec3 centre, float radius) const;
};

}  // namespace Pelkin
