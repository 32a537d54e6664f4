#pragma once
// An animal in stage Baby or Adult living in the room: a state machine over AnimalState advanced
// once per frame and once per physics step. It walks to random floor points, waits, greets on its
// very first start, is picked up, dragged and thrown by a finger, bumps into other animals and
// recovers from being thrown about. It gets hungry and eats from the food box, poops after every
// third meal and drops trash now and then while it waits; in stage Baby it is shown at 80 % and
// grows into an adult after three meals and a tap on its grow-up bubble. It owns its physics
// body (a sphere rolling on the 3D floor, swapped for a 2D circle while a slide moves it) and
// drives its skeleton through the animation list's controller. The room lists these in
// World::animals. The needs live in animal_behaviour_needs.cpp; a conversation it started is its
// AnimalDialog.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_material_2d.h"
#include "src/animals/animal_dialog.h"
#include "src/animals/animal_state.h"
#include "src/animals/animal_types.h"
#include "src/animals/interaction_types.h"
#include "src/animals/skeleton_ani.h"
#include "src/care/animal_bed_state.h"
#include "src/care/animal_jump_state.h"
#include "src/care/bed_seat_data.h"
#include "src/input/finger_velocity.h"
#include "src/input/pelk_touch.h"
#include "src/input/touch_receiver.h"

namespace eng {
class SpriteRenderer;
class SkeletonAnimation;
class Rigidbody;
class SphereCollider;
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class Collider2D;
class GameObject;
}  // namespace eng

namespace Pelkin {

class AnimalAnimationsList;
class MindBubble;
class CoolDownTimer;
class SkeletonAnimationsController;
class ToyBase;
struct SkeletonTrack;

class AnimalBehaviour : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "AnimalBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // --- Configuration (template values) ---
  float moveForce = 1;             // walking force unit, newtons
  float moveDrag = 5;              // linear drag while grounded, 1/s
  float maxThrowVelocity = 12;     // speed limit when a finger lets go, units/s
  float ignoreCollisionTime = 10;  // seconds animal contacts are ignored after talking
  float affectionTime = 2;         // seconds of the first-start greeting
  static constexpr float poopTime = 2;
  static constexpr float minCommunicateAngle = 30, maxCommunicateAngle = 150;  // degrees
  eng::Ref<eng::GameObject> unicornStars;  // shown for the unicorn
  eng::Ref<eng::GameObject> receiveHatFX;  // shown when the animal has just received a postcard hat
  eng::Ref<eng::Collider2D> touchableCollider;  // fingers reach the animal through it
  eng::PhysicsMaterial pMat, pMatRagdoll;
  eng::PhysicsMaterial2D pMat2D, pMat2DSlide;
  // The skeletal animation drawing the animal (a child of this object); its animation list builds
  // the controller on it.
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  eng::Ref<MindBubble> mindBubble;  // the thought bubble above the head

  // --- Needs: hunger, trash and growing up (template values unless fixed) ---
  float minAdultEatTime = 90, maxAdultEatTime = 180;  // seconds between an adult's hungers
  float minBabyEatTime = 30, maxBabyEatTime = 90;     // seconds between a Baby's hungers
  float trashTimeMin = 40, trashTimeMax = 120;        // seconds between dropped pieces of trash
  static constexpr float hungryWaitTime = 5;          // seconds waited for food beyond the display time
  static constexpr int babyFeedCount = 3;             // meals a Baby eats before it may grow up
  eng::Ref<CoolDownTimer> coolDownTimer;  // keeps it off a kind of object it has just used

  // --- Run-time state ---
  AnimalState state = AnimalState::None;
  AnimalData data;  // the record (animalData); built on start when forceInit
  AnimalTypes initAs = AnimalTypes::None;
  AnimalLifeTypes lifeType = AnimalLifeTypes::Adult;
  bool forceInit = false;  // set by the creator: build the record from initAs and lifeType

  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::SphereCollider> myCollider;
  eng::Ref<eng::Rigidbody2D> rb2d;
  eng::Ref<eng::CircleCollider2D> myCollider2D;
  eng::Ref<eng::BoxCollider2D> boxCollider2D;
  bool physics2D = false;
  bool slide = false;
  float defaultMass = 1, defaultDrag = 0;

  eng::Vec2 destination;  // x and z of the floor point walked to
  eng::Vec2 start, lastPos;
  float timer = 0, waitTime = 0;
  bool checkForObjectsInPath = false;
  float runForce = 0;
  float ignoreCollisionTimer = 10;
  bool isGrounded = false;
  float lastZ = 0;
  bool isRagdoll = false;
  bool delayFrame = false;
  float rotVal = 0;
  PelkTouchPtr touch;  // the finger holding the animal
  // None when it starts, is picked up or starts walking; Drop when a finger lets it go.
  InteractionTypes interact_type = InteractionTypes::None;
  float affectionTimer = 0;
  bool interestedInBall = false;
  // Hunger: intervals drawn from the ranges above and the time elapsed towards them, seconds.
  float adultHungerTime = 0, adultHungerTimer = 0;
  float babyHungerTime = 0, babyHungerTimer = 0;
  float hungerDisplayTime = 0;  // whole seconds the hunger bubble shows (5 to 9)
  float hungryWaitTimer = 0;    // seconds left of WaitingForFood
  int babyFeedCounter = 0;      // meals eaten in stage Baby ("babyFeedCounter" + id)
  int trashFeedTimes = 0;       // meals since the last forced poop; the third brings one
  float trashTimer = 0;         // seconds until trash may drop (while waiting)
  float poopTimer = 0;
  float babyScale = 0;  // stage Baby's size in percent off full size: -20 at start, 0 grown
  bool canGrow = false;  // a tap on the grow-up bubble started the growth
  // Kept for the machine, beds and toys that hold the animal. `toy`: the toy riding it now;
  // `activeToy`: the toy that last began taking it in (the room's 2D ground ends its slide).
  eng::Ref<ToyBase> toy, activeToy;
  eng::Ref<eng::GameObject> machinePod;
  BedSeatData bedData;  // the seat it is going to or sleeping in
  int bedSeat = 0;
  eng::Vec3 beginPos;   // floor point it jumps back to when it leaves a bed
  AnimalBedState animalBedState = AnimalBedState::Empty;
  AnimalJumpState jumpState = AnimalJumpState::Neutral;
  float jumpTime = 0;   // phase of the current jump, 0 to 1
  eng::TrackEntryPtr trackEntry;  // the crouch or landing a jump waits for
  // The conversation this animal started, if any; it advances it each frame and replaces it by a
  // new one when it starts another.
  std::unique_ptr<AnimalDialog> dialog;

  AnimalAnimationsList* animList() const;
  SkeletonAnimationsController* animController() const { return animController_; }

  // --- Operations ---
  // Starts the animal; its creator calls it right after creating it (until then it does nothing).
  void InitStart();
  void Init(const AnimalData& record);
  void SetState(AnimalState s);
  void SetWalkstate() { SetState(AnimalState::Walking); }
  // Into a machine pod at `dest` whose inside is `room` (world units): until it leaves the pod the
  // animal is drawn smaller where its own size would stick out of it.
  void PutInside(eng::Vec3 dest, eng::Vec2 room);
  // A toy takes the animal: it remembers the toy, stands upright and still without gravity, InToy.
  void UseToy(ToyBase& t);
  void Sleep();
  void EnableRagdoll();
  void DisableRagdoll();
  void EnableRotation();
  void DisableRotation();
  void Toggle2DPhysics(bool enable, bool slide);
  void Update2DToggle();
  void ScaleBy(float percent);
  void OnTouch(const PelkTouchPtr& touch) override;
  bool CanInteract() const { return true; }
  // A fresh seat record: the seat, whether its countdown shows, whether it walked in by itself.
  void InitBedSeatData(int seat, bool showTimer, bool enterOnCollision);
  // Whether the cool-down lets the animal use `obj` now; hides its mind bubble either way.
  bool CanUseObject(const eng::GameObject& obj);
  bool IsMachineWorking() const;
  bool CanGrowUp() const;
  bool CanEat() const;
  void AnimalCollision();
  void BeginCommunication(AnimalBehaviour& a1, AnimalBehaviour& a2, float angle);
  void PlayAnimation(const SkeletonAni& ani, bool loop);
  void PlayRandomAnimation(const std::vector<SkeletonAni>& list, bool loop);
  void ResetTrack(SkeletonTrack* track);
  bool DoesHatExist() const;  // the hat picture's file is there
  bool WearsHat() const;      // ...and is a picture the room can use (AnimalHat)
  void ShowHatReceiveFX();
  void RemoveHat();
  // "/Hat" + kind name + ".png" in the private data folder.
  std::string HatPath() const;

  // Store key set once the animal has started once.
  static std::string FirstTimeKey(int id);
  static std::string FeedCounterKey(int id) { return "babyFeedCounter" + std::to_string(id); }
  // Drops a piece of trash behind the animal: a poop when forced, else a random litter type
  // (never the coin piece, type 3). A poop makes the animal squat (Pooping).
  void CreateTrash(bool forcedPoop);

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void EnterState(AnimalState s);
  void ExitState(AnimalState s);
  void StateFrame();
  // Runs after the room's ball while it holds the animal's interest (ToyBall::Attracts).
  void FollowBall();
  void DraggingFrame();
  void DragScrollCamera();
  void SetKinematic(bool kinematic);
  void SetGravity(bool on);
  float Speed() const;
  eng::Vec3 Velocity() const;
  void SetVelocity(eng::Vec3 v);
  void PutOnFloor();
  void Poof();
  // Needs (animal_behaviour_needs.cpp).
  void StartNeeds();
  void UpdateNeeds(float dt);
  void GrowUpFrame(float dt);
  void DrawTrashTime();
  void EnterNeedState(AnimalState s);
  void ExitNeedState(AnimalState s);
  void NeedStateFrame(float dt);
  void StartGrowingUp();
  void PoopAfterMeals();

  SkeletonAnimationsController* animController_ = nullptr;
  bool pushedSinceWalk_ = false;  // a physics step has pushed since Walking was entered
  bool steppedSinceRelease_ = false;  // a physics step has run since the drag ended
  // The holding finger's screen positions (reference pixels): a release throws at the finger's own
  // speed, whatever the camera or the lagging body did meanwhile.
  FingerVelocity fingerMotion_;
  void TrackFinger();
  eng::Vec3 ThrowVelocity() const;
  // Seconds left during which no conversation may pull this animal in, counted from the end of
  // its last one; read by the partner's contact too, since either body may report the contact.
  float talkIgnoreTimer_ = 0;
  bool mealUnending_ = false;  // this meal's last animation could not be queued (none to wait for)
};

}  // namespace Pelkin
