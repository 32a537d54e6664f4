/*
 * Taps and time drive the belt here, and both end in one of two ways off the toy. A rider that was
 * dropped on (EquipType::Force) starts the belt in EndEquip, and one that walked on starts it with
 * the first OnTouch. After that IncreaseSpeed counts the steps in clickCounter, and once
 * isMaxSpeed is set the next step goes to RemoveWithForce. The quiet way off is BeginRemove, which
 * waits for canRemove. Update puffs the smoke, watches a thrown animal until it is up again and
 * holds the rider on the seat.
 */
#include "src/toys/toy_treadmill.h"

#include <limits>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animation_list_treadmill.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/hover_feedback.h"

namespace Pelkin {
namespace {
// A direction with its own length, not a unit vector: times kThrowSpeed it adds (-6.75, 4.95, 0)
// to the rider's velocity.
constexpr eng::Vec3 kThrow{-1.5f, 1.1f, 0};
constexpr float kThrowSpeed = 4.5f;
}  // namespace

void ToyTreadmill::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("clickCounter", clickCounter);
  out.Add("isMaxSpeed", isMaxSpeed);
  out.Add("canRemove", canRemove);
  out.Add("beltTimeScale", beltTimeScale());
}

// An early return leaves animController null, so the methods that play belt animations test it
// first.
void ToyTreadmill::Start() {
  AnimationListTreadmill* list = animList.Get();
  if (!list) return;
  animController = list->Init();
  if (!animController) return;
  animController->PlayAni(list->Idle, true);
  // A running belt lets its rider off only at the end of a cycle of its own animation.
  if (eng::SkeletonAnimation* s = list->skeleton.Get(); s && s->state())
    s->state()->onComplete = [self = eng::Ref<ToyTreadmill>(this)](eng::TrackEntry&) {
      if (ToyTreadmill* t = self.Get(); t && t->running && t->equipedTimer >= t->timeInToy) t->canRemove = true;
    };
}

// StopToyAnimation leaves the track's time scale as it was, so running has to be tested or a
// standing belt could report its last speed.
float ToyTreadmill::beltTimeScale() const {
  const AnimationListTreadmill* list = animList.Get();
  return running && list && list->TrackMovement ? list->TrackMovement->timeScale : 0;
}

void ToyTreadmill::SetBeltScale(float s) {
  AnimationListTreadmill* list = animList.Get();
  if (list && list->TrackMovement) list->TrackMovement->setTimeScale(s);
}

void ToyTreadmill::SetMovementScale(float s) {
  AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr;
  if (list && list->TrackMovement) list->TrackMovement->setTimeScale(s);
}

// Dropping the handle matters as much as the silence: OnTouch sets the pitch of whatever
// treadmillIdle still refers to.
void ToyTreadmill::StopRunSound() {
  if (eng::AudioSource* src = treadmillIdle.Get()) src->Stop();
  if (SoundController* sc = SoundController::instance) sc->StopLoopSound(Sounds::TreadmillRun);
  treadmillIdle.Reset();
}

void ToyTreadmill::BeginEquip(eng::GameObject& obj) {
  ToyBase::BeginEquip(obj);
  if (equipType == EquipType::Force) PlayToySound(Sounds::TreadmillPreLoop, 1, false);
}

// A rider that walked on gets only the base handling here and stands on the still belt until a
// touch. For a dropped one IncreaseSpeed counts as the first step, so clickCounter is already 1
// when the player first taps.
void ToyTreadmill::EndEquip() {
  ToyBase::EndEquip();
  if (equipType == EquipType::Force) {
    clickCounter = 0;
    isMaxSpeed = false;
    BeginToyAnimation();
    BeginAnimalAnimation();
    IncreaseSpeed();
  }
  canRemove = false;
}

// The old loop is stopped before the new one starts; otherwise its handle would be overwritten
// while it still played.
void ToyTreadmill::BeginToyAnimation() {
  running = true;
  SetBeltScale(1);
  if (AnimationListTreadmill* list = animList.Get(); list && animController) animController->PlayAni(list->RunNormal, true);
  StopRunSound();
  if (SoundController* sc = SoundController::instance)
    treadmillIdle = sc->PlayLoopSound(Sounds::TreadmillRun, true, transform().position().x, 1);
}

void ToyTreadmill::StopToyAnimation() {
  running = false;
  if (AnimationListTreadmill* list = animList.Get(); list && animController) animController->PlayAni(list->Idle, true);
}

// Puts belt and rider both at scale 1, the base from which the IncreaseSpeed call that follows in
// EndEquip and OnTouch sets the first step.
void ToyTreadmill::BeginAnimalAnimation() {
  if (AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr) PlayOnAnimal(list->WalkRight, true);
  running = true;
  if (AnimationListTreadmill* list = animList.Get(); list && animController) animController->PlayAni(list->RunNormal, true);
  SetBeltScale(1);
  SetMovementScale(1);
}

void ToyTreadmill::OnTouch(const PelkTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (state != ToyState::Equipped) return;
  // The first tap under a rider that walked on. Switching to Force keeps later taps out of this
  // branch, and from then on the stay ends on a belt cycle rather than on the timer alone.
  if (equipType == EquipType::Auto) {
    clickCounter = 0;
    isMaxSpeed = false;
    BeginToyAnimation();
    BeginAnimalAnimation();
    equipType = EquipType::Force;
    equipedTimer = 0;
  }
  // Taken before IncreaseSpeed counts this tap: 1.0 for the tap that starts the belt, 1.1 with
  // clickCounter at 1, and 1.4 for the tap that throws the rider.
  const float pitch = static_cast<float>(clickCounter) / 10 + 1;
  if (SoundController* sc = SoundController::instance) sc->PlaySoundCustomPitch(Sounds::TreadmillTurnOn, pitch);
  if (eng::AudioSource* src = treadmillIdle.Get()) src->pitch = pitch;
  IncreaseSpeed();
}

// Each step with a rider aboard restarts the stay. Steps 1 to 3 set their own speeds and
// animations, and step 4 sets isMaxSpeed.
void ToyTreadmill::IncreaseSpeed() {
  ++clickCounter;
  if (!animal.Get()) return;
  equipedTimer = 0;
  // Tested before the switch, so the step that reaches top speed does not throw; the fifth one
  // does.
  if (isMaxSpeed) {
    RemoveWithForce();
    return;
  }
  AnimalAnimationsList* list = animal->animList();
  switch (clickCounter) {
    case 1:
      SetMovementScale(1.5f);
      break;
    case 2: {
      // With clickLimit 4 this is 1.2 / 4 * 2 + 1.5 = 2.1, for belt and rider alike.
      const float s = 1.2f / static_cast<float>(clickLimit) * static_cast<float>(clickCounter) + 1.5f;
      SetBeltScale(s);
      SetMovementScale(s);
      if (list) PlayOnAnimal(list->ToungeOut, true);
      break;
    }
    case 3:
      SetBeltScale(2);
      if (AnimationListTreadmill* own = animList.Get(); own && animController)
        animController->AddToPlaySequence(own->RunCrazy, true, 0);
      SetMovementScale(1);
      if (list) PlayOnAnimal(list->GalopRun, true);
      break;
    default:
      if (list) PlayOnAnimal(list->TongueEyes, true);
      isMaxSpeed = true;
      smoking = true;
      // Zero makes the first puff come at the next Update instead of after a full kSmokeEvery.
      smokeTimer_ = 0;
      break;
  }
}

// Works through thrownAnimal, so that must be set before the contacts are turned off and reset
// only after they are turned on again.
void ToyTreadmill::IgnoreThrown(bool ignore) {
  AnimalBehaviour* a = thrownAnimal.Get();
  eng::Collider* own = myCollider.Get();
  eng::SphereCollider* theirs = a ? a->myCollider.Get() : nullptr;
  if (own && theirs) eng::Physics::IgnoreCollision(*own, *theirs, ignore);
}

// Skips BeginRemove and EndRemove, so it does the clean-up itself: touch area, hover, the rider's
// collider, sounds, animations and counters. The steps that reach the rider through animal must
// come before animal.Reset().
void ToyTreadmill::RemoveWithForce() {
  AnimalBehaviour* a = animal.Get();
  SetTouchArea(true);
  if (HoverFeedback* h = hoverFeedback.Get()) h->canHover = true;
  if (a) {
    if (eng::SphereCollider* c = a->myCollider.Get()) c->SetEnabled(true);
    a->EnableRagdoll();
    a->EnableRotation();
    a->delayFrame = true;
    if (eng::Rigidbody* b = a->rb.Get()) {
      b->SetAngularVelocity(b->angularVelocity() + eng::Vec3{0, 0, -1});
      // Added to the speed the body already has, not set in its place.
      b->SetVelocity(b->velocity() + kThrow * kThrowSpeed);
    }
    thrownAnimal = a;
    IgnoreThrown(true);
    if (a->toy.Get() == this) a->toy.Reset();
  }
  state = ToyState::Removed;
  SetMovementScale(1);
  StopToyAnimation();
  if (a)
    if (AnimalAnimationsList* list = a->animList()) {
      PlayOnAnimal(list->EyesClose, false);
      PlayOnAnimal(list->Idle, true);
    }
  clickCounter = 0;
  isMaxSpeed = false;
  // Update takes the flight as over once the animal leaves this state, and only then turns the
  // contacts back on.
  if (a) a->SetState(AnimalState::PhysicsTakeOver);
  smoking = false;
  PlayToySound(Sounds::TreadmillBreakdown, 1, false);
  StopRunSound();
  animal.Reset();
  animalObject.Reset();
  jump = false;
}

// A rider on a still belt leaves as soon as timeInToy is up. On a running belt BeginRemove is
// tried again at each call and returns at once until the cycle callback has set canRemove.
void ToyTreadmill::EquipedUpdate() {
  equipedTimer += eng::Time::deltaTime;
  if (equipedTimer >= timeInToy) {
    if (equipType == EquipType::Auto) canRemove = true;
    BeginRemove();
  }
}

void ToyTreadmill::BeginRemove() {
  // Also turns away calls from elsewhere, so nothing changes while the belt holds its rider.
  if (!canRemove || state != ToyState::Equipped) return;
  StopRunSound();
  ToyBase::BeginRemove();
  smoking = false;
  SetMovementScale(1);
  StopToyAnimation();
  clickCounter = 0;
  equipedTimer = 0;
}

void ToyTreadmill::EndRemove() {
  ToyBase::EndRemove();
  StopToyAnimation();
}

void ToyTreadmill::Update() {
  ToyBase::Update();
  const float dt = eng::Time::deltaTime;
  if (smoking) {
    smokeTimer_ -= dt;
    if (smokeTimer_ <= 0) {
      smokeTimer_ = kSmokeEvery;
      World* w = World::instance;
      eng::ParticleEmitter::Spawn(w ? w->poofFX : RoomDefaults::kPoofFx, transform().position() + eng::Vec3{-0.9f, 0.35f, -0.2f},
                                  w ? w->gameParent.Get() : nullptr);
    }
  }
  // The throw stays inside the walls and on the walkable floor: a flyer that reaches an edge
  // stops against it (its body is left to the physics; only its speed beyond the edge goes).
  if (AnimalBehaviour* t = thrownAnimal.Get(); t && t->state == AnimalState::PhysicsTakeOver)
    if (eng::Rigidbody* b = t->rb.Get()) {
      // The axes are judged apart, and only speed leading further out is dropped. With p.x = -5
      // and inside.x = -4, a v.x of -2 becomes 0 while +2 stays and brings the animal back. v.y is
      // untouched, so it goes on falling.
      const eng::Vec3 p = t->transform().position(), inside = FloorPointInRoom(p);
      eng::Vec3 v = b->velocity();
      const bool outX = (p.x < inside.x && v.x < 0) || (p.x > inside.x && v.x > 0);
      const bool outZ = (p.z < inside.z && v.z < 0) || (p.z > inside.z && v.z > 0);
      if (outX) v.x = 0;
      if (outZ) v.z = 0;
      if (outX || outZ) {
        b->SetVelocity(v);
        b->SetAngularVelocity({});  // or its spin would roll it on along the edge
      }
    }
  // A thrown animal is up again: contacts with it count again, and it keeps off treadmills a while.
  if (AnimalBehaviour* t = thrownAnimal.Get(); t && t->state != AnimalState::PhysicsTakeOver) {
    IgnoreThrown(false);
    if (CoolDownTimer* c = t->coolDownTimer.Get()) c->StartTimer(&gameObject(), std::numeric_limits<float>::quiet_NaN());
    thrownAnimal.Reset();
  }
  // The rider walks on the spot, on the belt.
  if (state == ToyState::Equipped)
    if (eng::GameObject* o = animalObject.Get()) o->transform().SetPosition(SeatPosition());
}

}  // namespace Pelkin
