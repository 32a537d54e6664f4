/*
 * Carries one animal through a ride: it jumps from the floor to the seat, stays for a while and
 * jumps back. Contact leads through EquipToy to BeginEquip, and Update then drives the toy state
 * from Equipping to Equipped, Removing, Removed and back to Empty. Both jumps use the same inner
 * steps in `jumpState` (squat, flight, landing) and share `startPos`, `jumpTime` and
 * `animationTrack`, which must be reset before each jump. While riding, the animal's body is
 * kinematic and the toy's touch area is off; EndRemove and ReleaseAnimalNow undo both.
 */
#include "src/toys/toy_base.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/hover_feedback.h"
#include "src/toys/toy_box.h"

namespace Pelkin {
namespace {
// Riders are set down this far inside the side walls, and between these depths of the floor
// (where animals walk).
constexpr float kWallMargin = 1.5f;
constexpr float kMinZ = 0, kMaxZ = 3;

// A missing track counts as finished, so an animal without that animation moves on instead of
// waiting forever.
bool Finished(const eng::TrackEntryPtr& e) { return !e || e->IsComplete(); }
}  // namespace

void ToyBase::DescribeFields(eng::FieldSink& out) const {
  out.Add("toy_type", hasToyType ? ToyTypeName(toy_type) : "");
  out.Add("state", ToyStateName(state));
  out.Add("equipType", equipType == EquipType::Force ? "Force" : "Auto");
  out.Add("equipedTimer", equipedTimer);
  const AnimalBehaviour* a = animal.Get();
  out.Add("animal", a ? a->data.id : -1);
}

std::optional<ToyType> ToyBase::TypeOf(const eng::GameObject& obj) {
  if (const ToyBase* toy = obj.GetComponent<ToyBase>(); toy && toy->hasToyType) return toy->toy_type;
  // The box holds no seat but is a kind of its own for the cool-down (no box for a while).
  if (obj.GetComponent<ToyBox>()) return ToyType::Box;
  // A toy without a type of its own ends up here as well, unless its object is also a box.
  return std::nullopt;
}

// --- Getting in --------------------------------------------------------------------------------

bool ToyBase::AcceptsContact(const AnimalBehaviour& a) const {
  // Refuses animals that are held, placed elsewhere or waiting for food, and a toy that is not
  // Empty. Both contact handlers share this test.
  const AnimalState s = a.state;
  if (s == AnimalState::Dragging || s == AnimalState::InToy || s == AnimalState::InPod ||
      s == AnimalState::WaitingForFood || s == AnimalState::None)
    return false;
  return a.interact_type != InteractionTypes::StrongSwipe && state == ToyState::Empty;
}

void ToyBase::OnCollisionEnter(const eng::Collision& c) {
  AnimalBehaviour* a = c.gameObject().GetComponent<AnimalBehaviour>();
  if (!a || !AcceptsContact(*a)) return;
  // An animal in GetBackUp goes straight into its flight without the squat.
  jump = a->state != AnimalState::GetBackUp;
  EquipToy(*a, true);
}

void ToyBase::OnCollisionStay(const eng::Collision& c) {
  // An animal that was busy when it first touched the toy gets in as soon as it is free.
  AnimalBehaviour* a = c.gameObject().GetComponent<AnimalBehaviour>();
  if (!a || !AcceptsContact(*a)) return;
  // EquipToy turns this off again for an animal in GetBackUp.
  jump = true;
  EquipToy(*a, true);
}

void ToyBase::EquipToy(AnimalBehaviour& a, bool) {
  // Checked here again because EquipToy can be called without going through AcceptsContact; this
  // is also where CanUseObject gets its say.
  if (state != ToyState::Empty || !a.CanUseObject(gameObject())) return;
  if (a.state == AnimalState::InToy || a.state == AnimalState::InBed || a.state == AnimalState::InPod) return;
  animal = &a;
  equipType = EquipType::Auto;
  if (a.state == AnimalState::GetBackUp) {
    // Auto is the default set above; an animal taken in GetBackUp counts as put there by force.
    equipType = EquipType::Force;
    jump = false;
  }
  a.UseToy(*this);
  BeginEquip(a.gameObject());
}

void ToyBase::BeginEquip(eng::GameObject& obj) {
  animalObject = &obj;
  obj.transform().SetRotation(eng::Quat{});
  AnimalBehaviour* a = animal.Get();
  if (a) {
    // The flight sets the position directly, so physics must not move the body meanwhile.
    // RestoreAnimal switches this back.
    if (eng::Rigidbody* b = a->rb.Get()) b->isKinematic = true;
    a->activeToy = this;
  }
  // `beginPos` is where the animal will be set down after the ride, already moved inside the room;
  // `startPos` is the true start of this flight.
  beginPos = FloorPointInRoom(obj.transform().position());
  startPos = obj.transform().position();
  jumpTime = 0;
  jumpState = AnimalJumpState::Start;
  equipedTimer = 0;
  if (a)
    if (AnimalAnimationsList* list = a->animList(); list && list->TrackMovement) list->TrackMovement->setTimeScale(2);
  // Left null when there is no squat, which makes the Start step take off on its first update.
  animationTrack.reset();
  if (jump && a)
    if (AnimalAnimationsList* list = a->animList()) animationTrack = PlayOnAnimal(list->Squat, false);
  state = ToyState::Equipping;
  if (HoverFeedback* h = hoverFeedback.Get()) h->canHover = false;
}

void ToyBase::TakeOffAfterSquat(AnimalAnimationsList* list) {
  if (!Finished(animationTrack)) return;
  if (list) PlayOnAnimal(list->InTheAir, true);
  // Cleared so that FlyTo can tell that the landing squat has not been started yet.
  animationTrack.reset();
  jumpState = AnimalJumpState::InAir;
}

// One frame of flight, shared by getting in and getting out; true on the frame of landing. With
// `squat`, the landing animation starts once, late in the flight, and the End step waits for it to
// finish.
bool ToyBase::FlyTo(AnimalAnimationsList* list, bool squat, eng::Vec3 end, float rotation) {
  if (squat && !animationTrack && jumpTime >= kLandingSquatAt && list)
    animationTrack = PlayOnAnimal(list->Squat, false);
  if (!AnimateFromTo(end, rotation)) return false;
  if (eng::GameObject* o = animalObject.Get()) o->transform().SetPosition(end);
  jumpState = AnimalJumpState::End;
  return true;
}

// Moves the point the rider turns about without moving its drawing: with a lift of (0, 1, 0) the
// root goes up by 1 and its first child down by 1. Lowering must pass the same lift, or the rider
// ends up displaced. The flag keeps repeated calls from adding up.
void ToyBase::LiftRiderPivot(bool up, eng::Vec3 lift) {
  AnimalBehaviour* a = animal.Get();
  if (!a || up == riderPivotLifted_) return;
  riderPivotLifted_ = up;
  a->transform().SetPosition(a->transform().position() + (up ? lift : lift * -1.0f));
  const auto& children = a->gameObject().children();
  if (!children.empty())
    children.front()->transform().SetLocalPosition(up ? eng::Vec3{0, -lift.Length(), 0} : eng::Vec3{});
}

void ToyBase::Equiping() {
  AnimalBehaviour* a = animal.Get();
  AnimalAnimationsList* list = a ? a->animList() : nullptr;
  switch (jumpState) {
    case AnimalJumpState::Start:
      TakeOffAfterSquat(list);
      return;
    case AnimalJumpState::InAir:
      // Seat position and angle are read anew each frame, so the flight follows a seat that moves.
      if (FlyTo(list, playEquipLand, SeatPosition(), SeatAngle())) JumpEnded();
      return;
    case AnimalJumpState::End:
      if (!Finished(animationTrack)) return;
      animationTrack.reset();
      EndEquip();
      return;
    case AnimalJumpState::Neutral:
      return;
  }
}

// Advances the flight and returns true once it is complete. `jumpTime` is the fraction flown, so a
// flight takes 1 / kJumpRate seconds.
bool ToyBase::AnimateFromTo(eng::Vec3 end, float rotation) {
  eng::GameObject* o = animalObject.Get();
  if (!o) return false;
  const float target = freezeRotation ? 0 : rotation;
  // Zero marks the first frame of a flight, so the jump sounds at take-off.
  if (jumpTime <= 0) PlayToySound(Sounds::AnimalJump, 2);
  jumpTime += kJumpRate * eng::Time::deltaTime;
  // Capped at 1 so that a long frame cannot carry the animal past the end of its arc.
  o->transform().SetPosition(World::Parabola(startPos, end, jumpHeight, std::fmin(jumpTime, 1.0f)));
  const float z = o->transform().rotation().AngleZ();
  const float nz = eng::SmoothDampAngle(z, target, smoothAngleVelocity, smoothTime, eng::kInfinity, eng::Time::deltaTime);
  o->transform().SetRotation(eng::Quat::EulerZ(nz));
  if (jumpTime < 1) return false;
  PlayToySound(Sounds::AnimalDrop, 1);
  return true;
}

void ToyBase::EndEquip() {
  // Taps should reach the rider rather than the toy's own area while it is occupied.
  SetTouchArea(false);
  if (AnimalBehaviour* a = animal.Get())
    if (AnimalAnimationsList* list = a->animList()) {
      if (SkeletonAnimationsController* ctrl = a->animController()) {
        ctrl->PlayRandomAni(list->actionClickEmotions, false);
        // Queued behind the emotion just played, so the face returns to neutral when it ends.
        if (!list->Neutral.refAni.empty()) ctrl->AddToPlaySequence(list->Neutral, true, 0);
      }
      PlayOnAnimal(list->Idle, true);
    }
  state = ToyState::Equipped;
}

// --- Riding ------------------------------------------------------------------------------------

void ToyBase::EquipedUpdate() {
  // The stay is counted from landing in the seat, as BeginEquip sets the timer to 0 and it runs
  // only while Equipped.
  equipedTimer += eng::Time::deltaTime;
  if (equipedTimer >= timeInToy) {
    BeginRemove();
    equipedTimer = 0;
  }
}

void ToyBase::OnTouch(const PelkTouchPtr& touch) {
  // With a rider the tap just shows an effect above it; an empty toy passes the finger to its
  // hover feedback.
  if (const AnimalBehaviour* a = animal.Get()) {
    World* w = World::instance;
    eng::ParticleEmitter::Spawn(w ? w->toyInteractFX : RoomDefaults::kToyInteractFx,
                                a->transform().position() + eng::Vec3{0, kTouchFXLift, -0.1f},
                                w ? w->gameParent.Get() : nullptr);
    return;
  }
  if (HoverFeedback* h = hoverFeedback.Get()) h->HoldWith(touch);
}

// --- Getting out -------------------------------------------------------------------------------

void ToyBase::MovedBy(eng::Vec3 by) {
  if (state == ToyState::Empty || state == ToyState::Removed) return;
  startPos = startPos + by;
  beginPos = FloorPointInRoom(beginPos + by);
}

void ToyBase::BeginRemove() {
  AnimalBehaviour* a = animal.Get();
  // Repeated calls are ignored once the rider is on its way out. A call during Equipping is
  // accepted and turns the animal back from wherever it is in the air.
  if (!a || state == ToyState::Removing || state == ToyState::Removed || state == ToyState::Empty) return;
  if (AnimalAnimationsList* list = a->animList()) {
    a->ResetTrack(list->TrackEmotion);
    a->ResetTrack(list->TrackMovement);
    animationTrack = PlayOnAnimal(list->Squat, false);
  }
  startPos = a->transform().position();
  jumpTime = 0;
  // Without `jump` the flight begins at once. The squat started above then still holds
  // `animationTrack`, so FlyTo does not play a second one and the End step waits for this one.
  jumpState = jump ? AnimalJumpState::Start : AnimalJumpState::InAir;
  beginPos = FloorPointInRoom(beginPos);
  state = ToyState::Removing;
}

void ToyBase::Removing() {
  AnimalBehaviour* a = animal.Get();
  AnimalAnimationsList* list = a ? a->animList() : nullptr;
  switch (jumpState) {
    case AnimalJumpState::Start:
      TakeOffAfterSquat(list);
      return;
    case AnimalJumpState::InAir:
      FlyTo(list, true, beginPos, 0);
      return;
    case AnimalJumpState::End:
      if (!Finished(animationTrack)) return;
      animationTrack.reset();
      // EndRemove lets go of the animal, so `a` must not be used through this toy afterwards.
      EndRemove();
      jumpState = AnimalJumpState::InAir;
      return;
    case AnimalJumpState::Neutral:
      return;
  }
}

// Gives the animal back its upright pose, its physics and its freedom to walk. Used by both the
// normal exit and the sudden release.
void ToyBase::RestoreAnimal(AnimalBehaviour& a) {
  a.transform().SetRotation(eng::Quat{});
  // Cleared only if it still points here, so a toy the animal has since been given is left alone.
  // The state is treated the same way: one other than InToy is kept.
  if (a.toy.Get() == this) a.toy.Reset();
  if (a.state == AnimalState::InToy) a.SetState(AnimalState::Walking);
  if (CoolDownTimer* t = a.coolDownTimer.Get()) t->StartTimer(&gameObject(), std::numeric_limits<float>::quiet_NaN());
  if (eng::SphereCollider* c = a.myCollider.Get()) c->SetEnabled(true);
  if (eng::Rigidbody* b = a.rb.Get()) {
    b->useGravity = true;
    b->isKinematic = false;
  }
}

void ToyBase::EndRemove() {
  SetTouchArea(true);
  jump = false;
  // Removed lasts until the next Update, so the animal just set down is not taken again by a
  // contact in between.
  state = ToyState::Removed;
  // Must come before the references are cleared, as the animal is reached through them.
  if (AnimalBehaviour* a = animal.Get()) RestoreAnimal(*a);
  animal.Reset();
  animalObject.Reset();
  if (HoverFeedback* h = hoverFeedback.Get()) h->canHover = true;
}

void ToyBase::RemovedUpdate() { state = ToyState::Empty; }

// Ends a ride in any state at once, without a jump. The animal is put on the floor below or beside
// the toy and the toy goes directly to Empty, skipping Removed. It also works when the animal is
// gone, and then just resets the toy.
void ToyBase::ReleaseAnimalNow() {
  if (AnimalBehaviour* a = animal.Get()) {
    if (eng::GameObject* o = animalObject.Get()) o->transform().SetPosition(FloorPointInRoom(o->transform().position()));
    RestoreAnimal(*a);
  }
  animal.Reset();
  animalObject.Reset();
  animationTrack.reset();
  jump = false;
  jumpState = AnimalJumpState::InAir;
  SetTouchArea(true);
  if (HoverFeedback* h = hoverFeedback.Get()) h->canHover = true;
  state = ToyState::Empty;
}

// --- Every frame -------------------------------------------------------------------------------

void ToyBase::Update() {
  // The rider left the room mid-ride (its object is gone): the toy is free again.
  if (state != ToyState::Empty && state != ToyState::Removed && !animal.Get()) {
    // Without this the toy would stay occupied, since BeginRemove does nothing without an animal.
    ReleaseAnimalNow();
    return;
  }
  switch (state) {
    case ToyState::Equipping:
      Equiping();
      break;
    case ToyState::Equipped:
      EquipedUpdate();
      break;
    case ToyState::Removing:
      Removing();
      break;
    case ToyState::Removed:
      RemovedUpdate();
      break;
    case ToyState::Empty:
      break;
  }
}

void ToyBase::OnDestroy() {
  // A rider that is going away too (the room is unloading) needs nothing back.
  AnimalBehaviour* a = animal.Get();
  // Looks at the rider and each of its parents, because destroying a parent takes the rider along
  // without a call to this toy.
  for (const eng::Transform* t = a ? &a->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().isDestroyed()) return;
  if (a) ReleaseAnimalNow();
}

// --- Helpers -----------------------------------------------------------------------------------

eng::Vec3 ToyBase::SeatPosition() const {
  // A toy without a snap object seats its rider at its own position, at angle 0.
  const eng::GameObject* s = toySnapPosition.Get();
  return s ? s->transform().position() : transform().position();
}

float ToyBase::SeatAngle() const {
  const eng::GameObject* s = toySnapPosition.Get();
  return s ? s->transform().rotation().AngleZ() : 0;
}

eng::Vec3 ToyBase::FloorPointInRoom(eng::Vec3 p) {
  const World* w = World::instance;
  const float left = w ? w->roomWidthLeft : RoomDefaults::kRoomWidthLeft, right = w ? w->roomWidthRight : RoomDefaults::kRoomWidthRight;
  // The left width is a distance, so it is subtracted: with 10 on both sides, x is held between
  // -8.5 and 8.5.
  p.x = eng::Clamp(p.x, kWallMargin - left, right - kWallMargin);
  p.z = eng::Clamp(p.z, kMinZ, kMaxZ);
  // The height follows from the depth, so z has to be clamped first.
  p.y = w ? w->GetYFromZ(p.z) : 0;
  return p;
}

eng::TrackEntryPtr ToyBase::PlayOnAnimal(const SkeletonAni& ani, bool loop) {
  AnimalBehaviour* a = animal.Get();
  SkeletonAnimationsController* ctrl = a ? a->animController() : nullptr;
  // Null tells callers there is nothing to wait for; Finished treats it as done.
  if (!ctrl || ani.refAni.empty()) return nullptr;
  return ctrl->PlayAni(ani, loop);
}

void ToyBase::PlayToySound(Sounds sound, float volume, bool spatial, float delay) const {
  if (SoundController* sc = SoundController::instance) sc->PlaySound(sound, volume, spatial, transform().position().x, delay);
}

void ToyBase::SetTouchArea(bool on) {
  if (eng::Collider2D* c = touchArea.Get()) c->SetEnabled(on);
}

}  // namespace Pelkin
