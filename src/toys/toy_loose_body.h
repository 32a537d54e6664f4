#pragma once
// The base of the loose toys that hold no animal (the ball, the owl, the box): a physics body on
// the floor that a finger picks up, drags in the picture plane and throws. While held, gravity is
// off, the collider loses its bouncy material and the body is steered towards the finger; when
// the finger lifts, gravity comes back and each kind decides about speed limit and material.
// Contacts with the floor ("Bottom") never move the body in depth. A body that has left the room
// anyway (through a wall, under the floor, past the front or back) is put back on the floor inside
// the walls with a log line, on the frame it is found.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_material.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class Collider;
class GameObject;
class Rigidbody;
class SphereCollider;
struct Collision;
}  // namespace eng

namespace Pelkin {

class ToyLooseBody : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "ToyLooseBody"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kDragGain = 20;      // 1/s: velocity = distance to the finger × gain
  static constexpr float kInterestTime = 5;   // seconds a pick-up keeps animals interested
  static constexpr float kOutsideMargin = 0.5f;  // units past a wall or under the floor that count as out

  // --- Template values ---
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::Collider> myCollider;
  eng::Ref<eng::SphereCollider> sphereCollider;  // optional; re-centred with the visual when `offset`
  eng::PhysicsMaterial pMat;                     // the material while not held
  bool restoreMaterial = true;                   // the box keeps none after a throw
  eng::Ref<eng::GameObject> pivotTransform;      // the visual part
  float offsetY = 0;                             // the visual rests this far above the body while not held
  bool offset = false;
  float maxThrowVelocity = 0;                    // units/s when let go; 0: no limit
  bool keepsInterest = false;                    // the pick-up sets interestTimer (ball, owl)

  // --- Run-time state ---
  PelkTouchPtr touch;  // the finger holding it
  bool dragging = false;
  float lastZ = 0;          // the body's depth at the last physics step
  float interestTimer = 0;  // seconds during which animals chase it (only the ball draws them)

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  void OnTouch(const PelkTouchPtr& touch) override;

  // Whether `p` is outside the room (beyond a wall, under the floor, before the front or behind
  // the back wall), and where a body there is put back.
  static bool OutsideRoom(eng::Vec3 p);
  static eng::Vec3 PutBackPoint(eng::Vec3 p);

 protected:
  // A finger came down on it while it lies loose: picked up. Kinds that refuse (a box on an
  // animal's head) override OnTouch instead.
  void PickUp(const PelkTouchPtr& touch);
  // The finger lifted: let go. The base clamps the speed, brings gravity and the material back.
  virtual void Release();
  // Contact hooks for kinds, called only while not held.
  virtual void LooseContactEnter(const eng::Collision&) {}
  // Keeps the body's depth through a floor contact.
  void HoldDepth();
  void KeepInsideRoom();
};

}  // namespace Pelkin
