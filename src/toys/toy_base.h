#pragma once
// The base of every toy that holds an animal. It owns the five-state lifecycle (ToyState), the
// jump that carries the animal from the floor onto the seat and back along World::Parabola, the
// rule for which animals a contact or a drop hands over, the reaction to taps, and the release
// (physics back, walking again, a cool-down against toys of this kind).
//
//   Empty --EquipToy accepted--> Equipping --landed, landing squat done--> Equipped
//   Equipped --BeginRemove (timer, swipe, ground, toy rule)--> Removing --landed--> Removed
//   Removed --next frame--> Empty
//
// The toy holds the animal by weak reference only: the room's animal list owns it, and the toy
// never makes it a child, so destroying either one leaves the other whole. An animal that goes
// away mid-ride empties the toy on its next frame; a toy destroyed mid-ride lets its rider go
// first (OnDestroy). Every place a ride sets the animal down is inside the room's walls and on
// the floor (FloorPointInRoom).
//
// Toy kinds derive from this and override the hooks below; each override calls the base step
// unless it says otherwise. Loose toys that hold no animal (a ball, a box) need not derive.
#include <optional>
#include <string>

#include "engine/anim/track_entry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/care/animal_jump_state.h"
#include "src/core/audio/sounds.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"
#include "src/toys/equip_type.h"
#include "src/toys/toy_state.h"
#include "src/toys/toy_type.h"

namespace eng {
class Collider;
class Collider2D;
class GameObject;
struct Collision;
}  // namespace eng

namespace Pelkin {

class AnimalAnimationsList;
class AnimalBehaviour;
class HoverFeedback;
struct SkeletonAni;

class ToyBase : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "ToyBase"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kJumpRate = 1.5f;        // jump phase per second: a jump lasts 2/3 s
  static constexpr float kLandingSquatAt = 0.85f;  // jump phase where the landing squat starts
  static constexpr float kTouchFXLift = 0.6f;      // the touch effect shows this far above the rider

  // --- Template values ---
  ToyType toy_type = ToyType::Plane;
  bool hasToyType = true;  // false for a toy of no kind (the swing): toy_type means nothing then
  eng::Ref<eng::GameObject> toySnapPosition;  // the seat; its z rotation is the seat's tilt
  float jumpHeight = 2;                       // peak of the jump in and out above the straight line
  float timeInToy = 5;                        // seconds of a ride, for toys that leave on the timer
  bool freezeRotation = false;                // keep the animal upright during jumps
  bool playEquipLand = true;                  // a landing squat near the end of the jump in
  float smoothTime = 0.1f;                    // seconds: damping of the animal's tilt during jumps
  eng::Ref<eng::Collider> myCollider;         // the toy's own 3D collider (animals walk into it)
  eng::Ref<HoverFeedback> hoverFeedback;      // grows on hover; its object's 2D collider is the touch area
  eng::Ref<eng::Collider2D> touchArea;        // that 2D collider: off while a rider sits (taps reach the rider)

  // --- Run-time state ---
  ToyState state = ToyState::Empty;
  EquipType equipType = EquipType::Auto;
  float equipedTimer = 0;  // seconds in Equipped since the last reset
  eng::Vec3 startPos;      // where the current jump began
  eng::Vec3 beginPos;      // floor point the animal jumps back to
  float jumpTime = 0;      // phase of the current jump, 0 to 1
  AnimalJumpState jumpState = AnimalJumpState::InAir;
  bool jump = false;  // the rider came by itself: it squats before the jump in and the jump out
  eng::Ref<AnimalBehaviour> animal;
  eng::Ref<eng::GameObject> animalObject;
  eng::TrackEntryPtr animationTrack;  // the squat a jump waits for
  float smoothAngleVelocity = 0;
  int clickCounter = 0;  // taps counted while equipped (toys that count them)

  // --- Hooks (virtual), in lifecycle order ---
  // Offers an animal. selfEquipped: the toy's own contact rule (true) or the player's drop (false);
  // the base reads the animal's state instead. Takes it only while Empty and when the animal's
  // cool-down allows this toy; then UseToy and BeginEquip.
  virtual void EquipToy(AnimalBehaviour& animal, bool selfEquipped);
  // The animal starts its jump in: held kinematic, its floor point kept for the way out.
  virtual void BeginEquip(eng::GameObject& obj);
  // The jump in has just landed on the seat (once per ride). Empty in the base.
  virtual void JumpEnded() {}
  // The animal sits: taps now go to it (the touch area is off), a click emotion plays, Equipped.
  virtual void EndEquip();
  // Every frame while Equipped. The base counts equipedTimer up to timeInToy, then BeginRemove.
  virtual void EquipedUpdate();
  // Starts the jump out (squatting first when the animal came by itself). Also called by a swipe
  // on the rider and by the room's 2D ground under a sliding rider.
  virtual void BeginRemove();
  // Every frame while Removing: the jump out to beginPos.
  virtual void Removing();
  // The rider is back on the floor: physics back, Walking, cool-down against this kind, Removed.
  virtual void EndRemove();
  // Every frame while Removed. The base makes the toy Empty (free again from the next frame).
  virtual void RemovedUpdate();
  // Whether a swipe on the rider ends the ride (the rider's own rule). Toys that are played by
  // swiping (the swing) say no.
  virtual bool SwipeRemovesRider() const { return true; }
  // The toy's own motion, for toys that have one. Empty in the base.
  virtual void BeginToyAnimation() {}
  virtual void StopToyAnimation() {}
  // A finger came down on the toy, or on its rider (the rider forwards it). The base shows the
  // touch effect above a rider, or makes an empty toy swell under the finger.
  void OnTouch(const PelkTouchPtr& touch) override;
  // Animals that walk into the toy's 3D collider (directly or through a CollisionDetector).
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  // Dispatches on state (see the table above); toys that replace it call it or do its work.
  void Update() override;
  void OnDestroy() override;

  // --- Helpers for toy kinds ---
  // Advances the current jump by one frame from startPos to `end`, tilting towards `rotation`
  // (degrees; 0 with freezeRotation); plays the jump sound at take-off and the drop sound at
  // landing. True once it has landed.
  bool AnimateFromTo(eng::Vec3 end, float rotation);
  void Equiping();
  void SetEmpty() { state = ToyState::Empty; }
  // The seat's world position (the toy's own without a seat) and tilt.
  eng::Vec3 SeatPosition() const;
  float SeatAngle() const;
  // `p` moved inside the room's walls and onto the floor: where any ride may set an animal down.
  static eng::Vec3 FloorPointInRoom(eng::Vec3 p);
  // Plays one of the rider's animations; its track entry (null without a rider or skeleton).
  eng::TrackEntryPtr PlayOnAnimal(const SkeletonAni& ani, bool loop);
  // The toy was carried by `by` (decoration mode) with a ride on: the jump in and the way back
  // to the floor start from where the toy now stands, not where it stood.
  void MovedBy(eng::Vec3 by);
  // Gives the rider back to the room at once, wherever the ride stands: rotation upright, physics
  // on, Walking, the cool-down started; the toy becomes Empty. For toys that end a ride without
  // the jump out, and for a toy that is going away.
  void ReleaseAnimalNow();
  // Sound at the toy's x (spatial) or on the shared source.
  void PlayToySound(Sounds sound, float volume, bool spatial = true, float delay = 0) const;

  // The kind of toy `obj` is, or none when it carries no toy.
  static std::optional<ToyType> TypeOf(const eng::GameObject& obj);

 protected:
  // A jump's first phase: once the squat before it has played, the animal takes off (InTheAir).
  void TakeOffAfterSquat(AnimalAnimationsList* list);
  // A jump in the air, one frame: the landing squat near its end (when `squat`), then the animal
  // put exactly on `end`. True on the frame it lands (jumpState is End then).
  bool FlyTo(AnimalAnimationsList* list, bool squat, eng::Vec3 end, float rotation);
  // Raises the rider by `lift` (world units) while its pictures, its first child, stay where they
  // were, so it turns about its middle; lowered back the same way. Each way once.
  void LiftRiderPivot(bool up, eng::Vec3 lift);
  bool riderPivotLifted_ = false;
  // Whether a contact may hand this animal over (not busy, not thrown, toy free).
  bool AcceptsContact(const AnimalBehaviour& a) const;
  // The part of EndRemove that hands the rider back (rotation, physics, state, cool-down).
  void RestoreAnimal(AnimalBehaviour& a);
  void SetTouchArea(bool on);
};

}  // namespace Pelkin
