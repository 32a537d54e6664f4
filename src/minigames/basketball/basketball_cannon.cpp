/*
 * Loads a waiting animal, lets the player aim it and fires it, going from Empty through Equipping
 * to Equipped and back. A trigger contact starts the loading, and Update then plays the squat and
 * the jump into the barrel. Once equipped, a touch or a timed sweep gives an angle; ApplyAim turns
 * the barrel, carries the animal along and redraws the dotted path. Letting go runs EndRemove,
 * which hands the animal to its own flight code and gives it the speed the path was computed with.
 */
#include "src/minigames/basketball/basketball_cannon.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/minigames/basketball/basketball_animal.h"
#include "src/minigames/basketball/basketball_animal_animation_list.h"
#include "src/minigames/basketball/basketball_game_controller.h"
#include "src/minigames/basketball/camera_shake.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

// The angle about z whose up direction (−sin a, cos a) points along v.
float AngleOfUp(eng::Vec2 v) { return std::atan2(-v.x, v.y) * eng::kRad2Deg; }
eng::Vec3 UpOf(const eng::GameObject& o) { return o.transform().TransformDirection({0, 1, 0}); }

// False without a controller, so code after this test may use BasketballGameController::instance
// directly.
bool InGameplay() {
  const BasketballGameController* game = BasketballGameController::instance;
  return game && game->state == BasketballGameState::Gameplay;
}

}  // namespace

void BasketballCannon::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("jumpState", static_cast<int>(jumpState));
  out.Add("angle", BarrelAngle());
  out.Add("dragging", dragging);
  out.Add("controlType", static_cast<int>(controlType));
}

float BasketballCannon::BarrelAngle() const {
  const eng::GameObject* p = pivotRotTransform.Get();
  return p ? p->transform().localAngleZ() : 0;
}

void BasketballCannon::Start() {
  // DrawTajectory places dots from index 2 on, so the first two would otherwise stay visible
  // wherever the scene put them.
  for (size_t i = 0; i < trajectoryPoints.size() && i < 2; ++i)
    if (eng::GameObject* d = trajectoryPoints[i].Get()) d->SetActive(false);
  if (eng::GameObject* t = trajectoryObj.Get()) t->SetActive(false);
}

void BasketballCannon::OnTriggerEnterCannon(eng::Collider& other) {
  if (state != ToyState::Empty || !InGameplay()) return;
  auto* a = other.gameObject().GetComponent<BasketballAnimal>();
  // Ready alone is accepted, so an animal that is walking, flying or leaving passes the trigger
  // without being loaded.
  if (!a || a->state != BasketballAnimalState::Ready) return;
  // Only animals still in play: a parked one never comes by, but a stray one must not load.
  if (!BasketballGameController::instance->Contains(*a)) return;
  BeginEquip(*a);
}

void BasketballCannon::BeginEquip(BasketballAnimal& a) {
  animal = &a;
  a.SetBallMaterial();
  a.CannonMode();
  if (eng::Rigidbody* body = a.rb.Get()) {
    // The jump is set frame by frame, so physics must not move the body meanwhile.
    body->isKinematic = true;
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  startPos = a.transform().position();
  jumpTime = 0;
  // Stays null if the squat cannot be played, and EquippingFrame then goes straight to the jump.
  animationTrack = nullptr;
  if (SkeletonAnimationsController* c = a.animController(); c && a.animList) animationTrack = c->PlayAni(a.animList->Squat, false);
  jumpState = AnimalJumpState::Start;
  state = ToyState::Equipping;
}

void BasketballCannon::Update() {
  if (state == ToyState::Equipping) EquippingFrame();
  else if (state == ToyState::Equipped) AimFrame();
}

void BasketballCannon::EquippingFrame() {
  BasketballAnimal* a = animal.Get();
  eng::GameObject* snap = toySnapPosition.Get();
  // If the animal or its seat is gone the cannon opens up again, and does not wait for a jump that
  // cannot end.
  if (!a || !snap) {
    state = ToyState::Empty;
    return;
  }
  if (jumpState == AnimalJumpState::Start) {
    if (!animationTrack || animationTrack->IsComplete()) {
      if (animationTrack)
        if (SoundController* s = SoundController::instance) s->PlaySound(Sounds::AnimalJump, 2);
      if (SkeletonAnimationsController* c = a->animController(); c && a->animList) c->PlayAni(a->animList->InTheAir, true);
      animationTrack = nullptr;
      jumpState = AnimalJumpState::InAir;
    }
  } else if (jumpState == AnimalJumpState::InAir) {
    // The jump runs from 0 to 1 at 1.5 a second, so it takes two thirds of a second.
    jumpTime += eng::Time::deltaTime * 1.5f;
    a->transform().SetPosition(Parabola(startPos, snap->transform().position(), jumpHeight, jumpTime));
    const float z = eng::SmoothDampAngle(a->transform().localAngleZ(), snap->transform().rotation().AngleZ(),
                                         smoothAngleVelocity, 0.2f);
    a->transform().SetLocalAngleZ(z);
    // The last frame can overshoot 1, so the animal is put exactly on the seat.
    if (jumpTime >= 1) {
      a->transform().SetPosition(snap->transform().position());
      jumpState = AnimalJumpState::End;
      JumpEnded();
    }
  } else if (jumpState == AnimalJumpState::End) {
    if (!animationTrack) EndEquip();
  }
}

void BasketballCannon::EndEquip() {
  BasketballAnimal* a = animal.Get();
  if (a) {
    // Hidden in the barrel; ShootFromCannon shows it again.
    if (eng::GameObject* s = a->shadow.Get()) s->SetActive(false);
    if (SkeletonAnimationsController* c = a->animController(); c && a->animList) c->PlayAni(a->animList->Idle, true);
  }
  state = ToyState::Equipped;
  jumpState = AnimalJumpState::Neutral;
  // Drawn before the dots are shown, so the path of the last shot does not flash up.
  DrawTajectory();
  SetDotsVisible(true);
}

void BasketballCannon::OnTouch(const PelkTouchPtr& t) {
  if (state != ToyState::Equipped || !InGameplay() || !t) return;
  // The touch is kept and its end is polled in AimFrame; there is no callback for letting go here.
  touch = t;
  dragging = true;
  lastDragPos = t->pos;
}

void BasketballCannon::AimFrame() {
  eng::GameObject* pivot = pivotRotTransform.Get();
  if (!pivot) return;
  float angle = pivot->transform().localAngleZ();
  // In this mode the barrel swings by itself and the end of a touch fires it at whatever angle it
  // has reached.
  if (controlType == ControllType::UserButtonClick) {
    if (touch && touch->finished()) {
      touch = nullptr;
      dragging = false;
      EndRemove();
      return;
    }
    // Eight seconds make one full swing there and back, so starting over at 0 causes no jump. At 2
    // s the angle is −30°, at 4 s −10°, and at 8 s −50° again, as at 0.
    if (lerpTimer + eng::Time::deltaTime > 8) lerpTimer = 0;
    else lerpTimer += eng::Time::deltaTime;
    angle = eng::PingPong(lerpTimer * 0.25f, 1) * 40 - 50;
  } else {
    if (!dragging || !touch) {
      dragging = false;
      // With no finger down the path is still redrawn, so the dots keep up with obstacles that
      // move.
      DrawTajectory();
      return;
    }
    // The barrel does not turn in the frame of the release, so the shot goes where the dots last
    // showed.
    if (touch->finished()) {
      dragging = false;
      touch = nullptr;
      EndRemove();
      return;
    }
    angle = DragAngleTowards(touch->pos);
  }
  ApplyAim(angle);
}

float BasketballCannon::DragAngleTowards(eng::Vec3 point) {
  eng::GameObject* pivot = pivotRotTransform.Get();
  if (!pivot) return 0;
  const eng::Vec3 p = pivot->transform().position();
  // Each axis is clamped on its own, which bends the direction of far points: (20, 10) becomes
  // (10, 10) and aims at −45°, to the right.
  const eng::Vec2 v{eng::Clamp(point.x - p.x, -10, 10), eng::Clamp(point.y - p.y, -10, 10)};
  float target = pivot->transform().localAngleZ();
  if (eng::GameObject* fake = fakePivot.Get()) {
    // A point right on the pivot has no direction, so the helper keeps its last angle. Without the
    // helper the target is the barrel's present angle.
    if (v.x != 0 || v.y != 0) fake->transform().SetLocalAngleZ(AngleOfUp(v));
    target = fake->transform().localAngleZ();
  }
  // One smoothing step per call, with the speed kept in rotationVelocity between calls, so the
  // barrel trails the finger and must be called each frame to arrive.
  const float current = eng::SmoothDampAngle(pivot->transform().localAngleZ(), target, rotationVelocity, smoothTime);
  return ClampAngle(current, -60, 60);
}

void BasketballCannon::AimAt(eng::Vec3 point) {
  // A real drag has priority over the demonstration, and an unloaded cannon does not turn.
  if (state != ToyState::Equipped || dragging) return;
  ApplyAim(DragAngleTowards(point));
}

void BasketballCannon::ApplyAim(float angle) {
  eng::GameObject* pivot = pivotRotTransform.Get();
  if (!pivot) return;
  // The order matters: the seat is read after the barrel has turned, and the path is drawn last
  // because it starts at the animal.
  pivot->transform().SetLocalAngleZ(angle);
  if (BasketballAnimal* a = animal.Get())
    if (eng::GameObject* snap = toySnapPosition.Get()) {
      a->transform().SetPosition(snap->transform().position());
      a->transform().SetRotation(snap->transform().rotation());
    }
  DrawTajectory();
}

// Works on angles counted from 0 to 360, with negative limits moved up by a full turn: −70 becomes
// 290 and is held at 300, which is −60; −30 becomes 330 and passes; 75 is held at 60.
float BasketballCannon::ClampAngle(float a, float from, float to) {
  if (a < 0) a += 360;
  if (a > 180) return std::max(a, from + 360);
  return std::min(a, to);
}

eng::Vec3 BasketballCannon::Parabola(eng::Vec3 start, eng::Vec3 end, float h, float t) {
  const eng::Vec3 mid = start + (end - start) * t;
  // The added arc is 0 at both ends and h at the middle: with h = 2 and t = 0.5 it is 4 − 2 = 2.
  // The height is left unclamped, so t above 1 keeps falling past the end.
  return {mid.x, eng::LerpUnclamped(start.y, end.y, t) + 4 * h * t - 4 * h * t * t, mid.z};
}

bool BasketballCannon::WouldHitSomething(eng::Vec3 centre, float radius) const {
  // Triggers are ignored because a ball flies through them, so the rings and the reward do not cut
  // the path short.
  for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radius, eng::LayerMask::DefaultRaycastLayers(),
                                                      eng::QueryTriggers::Ignore))
    // The animals pass through each other (their contacts are ignored), the flying one most of all.
    if (!c->gameObject().GetComponent<BasketballAnimal>()) return true;
  return false;
}

void BasketballCannon::DrawTajectory() {
  const eng::GameObject* pivot = pivotRotTransform.Get();
  if (!pivot) return;
  // The flight EndRemove starts, stepped as the physics steps it (velocity first, then position),
  // from where the animal sits, until the animal's ball would touch something solid.
  const eng::Vec3 up = UpOf(*pivot);
  eng::Vec3 v = up * shootForce;
  const BasketballAnimal* a = animal.Get();
  const eng::GameObject* snap = toySnapPosition.Get();
  // With no animal loaded the path starts at the seat, or at the pivot if there is no seat either.
  eng::Vec3 p = a ? a->transform().position() : snap ? snap->transform().position() : pivot->transform().position();
  const float radius = a && a->myCollider ? a->myCollider->radius : 0.5f;
  const float dotZ = p.z - 1.5f;  // in front of the court and the animal
  const float dt = eng::Time::fixedDeltaTime;
  const eng::Vec3 g = eng::Physics::gravity();
  bool blocked = false;
  for (int i = 0; i < kTrajectorySteps; ++i) {
    v += g * dt;
    p += v * dt;
    // Once blocked it stays blocked: the dots beyond are hidden, and the costly overlap test is
    // not run again.
    if (!blocked && WouldHitSomething(p, radius)) blocked = true;
    // One dot for every third step, beginning at step 6, which is dot 2. The steps between are
    // still computed, since the path depends on them.
    if (i < 5 || i % 3 != 0) continue;
    const size_t k = static_cast<size_t>(i / 3);
    if (k >= trajectoryPoints.size()) continue;
    eng::GameObject* dot = trajectoryPoints[k].Get();
    if (!dot) continue;
    dot->SetActive(!blocked);
    dot->transform().SetPosition({p.x, p.y, dotZ});
    dot->transform().SetLocalScale({3, 3, 3});
  }
}

void BasketballCannon::SetDotsVisible(bool on) {
  // Switches the parent of the dots; which of them are shown beneath it is up to DrawTajectory.
  if (eng::GameObject* t = trajectoryObj.Get()) t->SetActive(on);
}

// Lets go of the animal without firing or moving it. The barrel angle and shotsFired are kept.
void BasketballCannon::ResetCannon() {
  state = ToyState::Empty;
  jumpState = AnimalJumpState::Neutral;
  animal = nullptr;
  animationTrack = nullptr;
  touch = nullptr;
  dragging = false;
  SetDotsVisible(false);
}

void BasketballCannon::EndRemove() {
  eng::GameObject* snap = toySnapPosition.Get();
  if (!shootFx.empty() && snap) eng::ParticleEmitter::Spawn(shootFx, snap->transform().position(), snap);
  if (state != ToyState::Equipped) return;
  if (LerpScale* pulse = lerpScale.Get()) pulse->StartLerp();
  if (CameraShake* shake = cameraShake.Get()) shake->shakeDuration = 0.35f;
  SetDotsVisible(false);
  // Emptied before the animal is launched. The fired one cannot be loaded again on its way out, as
  // its state is InAir.
  state = ToyState::Empty;
  BasketballAnimal* a = animal.Get();
  animal = nullptr;
  if (!a) return;
  // Counts shots that really carried an animal; the aim hint ends once this is above 0.
  ++shotsFired;
  a->transform().SetLocalRotation({});
  a->ShootFromCannon();
  eng::GameObject* pivot = pivotRotTransform.Get();
  // A barrel at exactly 0° would shoot straight up and the ball would drop back down on the
  // cannon. Half a degree gives it a little sideways speed, and it must be set before the
  // direction is read below.
  if (pivot && pivot->transform().localAngleZ() == 0) pivot->transform().SetLocalAngleZ(0.5f);
  if (eng::Rigidbody* body = a->rb.Get()) {
    body->useGravity = true;
    // Made dynamic before the velocity is set, since a kinematic body is not carried along by its
    // velocity under physics.
    body->isKinematic = false;
    body->SetVelocity((pivot ? UpOf(*pivot) : eng::Vec3{0, 1, 0}) * shootForce);  // the speed the dots are drawn with
  }
  SoundController::Play(Sounds::CannonShoot);
  if (const BasketballGameController* game = BasketballGameController::instance; game && snap) {
    const eng::Vec3 s = snap->transform().position();
    eng::ParticleEmitter::Spawn(game->cannonShotEffect, {s.x, s.y, 0});
  }
}

}  // namespace Pelkin
