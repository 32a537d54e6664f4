/*
 * Bounces the rider in a chain of hops: EndEquip starts the first, EquipedUpdate moves the rider
 * by `jumpAnimPhase`, and at phase 1 StartJump sets up the next. A tap only stores `bonusAction`,
 * which StartJump consumes, so a trick begins with the next bounce and not in mid-air. BeginRemove
 * puts the rider's pivot and rotation back, and EndRemove lets it collide with the toy again.
 */
#include "src/toys/toy_trampoline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/keyframe_animator.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ToyTrampoline::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("jumpCounter", jumpCounter);
  out.Add("bonusAction", static_cast<int64_t>(bonusAction));
  out.Add("jumpAnimPhase", jumpAnimPhase);
}

void ToyTrampoline::Awake() {
  // None has no entry, so a plain bounce keeps the old `bonusRotation`, which is read only while
  // `rotate` is set.
  bonusPairs = {{BonusAction::Rotate180, 180},
                {BonusAction::Rotate360, 360},
                {BonusAction::RotateNegative360, -360},
                {BonusAction::Rotate720, 720}};
}

void ToyTrampoline::IgnoreRider(bool ignore) {
  AnimalBehaviour* a = animal.Get();
  eng::Collider* own = myCollider.Get();
  eng::SphereCollider* theirs = a ? a->myCollider.Get() : nullptr;
  if (own && theirs) eng::Physics::IgnoreCollision(*own, *theirs, ignore);
}

void ToyTrampoline::EndEquip() {
  ToyBase::EndEquip();
  AnimalBehaviour* a = animal.Get();
  if (!a) return;
  // Set before the rider's collider is enabled, so that contact with the toy does not disturb a
  // bounce placed by code.
  IgnoreRider(true);
  if (eng::SphereCollider* c = a->myCollider.Get()) c->SetEnabled(true);
  if (AnimalAnimationsList* list = a->animList()) {
    if (list->TrackMovement) list->TrackMovement->setTimeScale(2);
    if (list->TrackEmotion) list->TrackEmotion->setTimeScale(2);
  }
  LiftRiderPivot(true, transform().TransformDirection({0, kPivotLift, 0}));
  jumpCounter = 0;
  jumpAnimPhase = 0;
  StartJump();
}

void ToyTrampoline::StartJump() {
  PlayToySound(Sounds::TrampolineHit, 1);
  rotate = false;
  currentRotation = 0;
  finalJumpHeight = trampolineJumpHeight;
  if (prevBonusAction == BonusAction::Rotate180) {
    // Upside down since the last bounce: this one completes the turn, whatever was tapped.
    currentRotation = -180;
    // The spin then runs from -180 to 0: halfway through the bounce it is 0.5 * 180 - 180 = -90.
    bonusAction = BonusAction::Rotate180;
  }
  for (const auto& [action, angle] : bonusPairs)
    if (action == bonusAction) bonusRotation = angle;
  AnimalBehaviour* a = animal.Get();
  if (bonusAction != BonusAction::None) {
    PlayToySound(Sounds::AnimalYaaYY, 1, false);
    // The completing half turn stores None; otherwise each later bounce would be taken for another
    // one to complete.
    prevBonusAction = prevBonusAction == BonusAction::Rotate180 ? BonusAction::None : bonusAction;
    if (a) a->EnableRotation();
    bonusAction = BonusAction::None;
    rotate = true;
    finalJumpHeight += bonusJumpHeight;
    jumpCounter = 0;
  }
  if (eng::KeyframeAnimator* anim = animator.Get(); anim && !trampolineAnimation.empty()) anim->Play(trampolineAnimation);
  if (a)
    if (AnimalAnimationsList* list = a->animList()) {
      PlayOnAnimal(list->Squat, false);
      if (SkeletonAnimationsController* ctrl = a->animController(); ctrl && !list->InTheAir.refAni.empty())
        ctrl->AddToPlaySequence(list->InTheAir, true, 0);
    }
  // Tested before the count goes up: with a `jumpCount` of 5, five plain calls leave it at 1 to 5,
  // and the sixth, as the fifth bounce lands, begins the exit. A trick has just zeroed it, so it
  // counts as the first of a new five.
  if (jumpCounter >= jumpCount) {
    BeginRemove();
    jumpCounter = 0;
  }
  ++jumpCounter;
}

void ToyTrampoline::EquipedUpdate() {
  AnimalBehaviour* a = animal.Get();
  if (!a) return;
  jumpAnimPhase += eng::Time::deltaTime * trampolineJumpSpeed;
  const eng::Vec3 up{0, kPivotLift, 0};
  const eng::Vec3 seat = SeatPosition();
  const float t = std::fmin(jumpAnimPhase, 1.0f);
  // Both ends are the seat, so the rider goes straight up and comes down where it started.
  a->transform().SetPosition(World::Parabola(seat, seat, finalJumpHeight, t) + up);
  if (rotate) {
    const float target = t * bonusRotation + currentRotation;
    const float z = a->transform().rotation().AngleZ();
    // The share of the remaining angle taken each frame grows over the first half: at t = 0.25 it
    // is half, and from t = 0.5 the rider is exactly on the target.
    const float f = std::fmin(2 * t, 1.0f);
    a->transform().SetRotation(eng::Quat::EulerZ(z + eng::DeltaAngle(z, target) * f));
  }
  if (jumpAnimPhase < 1) return;
  a->transform().SetPosition(seat + up);
  jumpAnimPhase = 0;
  StartJump();
  // StartJump may have begun the exit, hence the state test. A rider that is still upside down has
  // `rotate` set and keeps its angle.
  if (!rotate && state == ToyState::Equipped) a->transform().SetRotation(eng::Quat{});
}

void ToyTrampoline::OnTouch(const PelkTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  // Only a rider can do a trick; a tap on the empty mat just makes it swell.
  if (state != ToyState::Equipped) return;
  static constexpr BonusAction kTricks[] = {BonusAction::Rotate360, BonusAction::Rotate720,
                                            BonusAction::RotateNegative360, BonusAction::Rotate180};
  bonusAction = kTricks[eng::Random::RangeInt(0, 3)];
}

void ToyTrampoline::BeginRemove() {
  if (state != ToyState::Equipped) return;
  // Pivot back on the feet before the jump out starts, so the jump starts where the rider shows.
  LiftRiderPivot(false, transform().TransformDirection({0, kPivotLift, 0}));
  if (AnimalBehaviour* a = animal.Get()) {
    a->DisableRotation();
    a->transform().SetRotation(eng::Quat{});
  }
  // A half turn left over here would start the next rider's first bounce at -180.
  prevBonusAction = bonusAction = BonusAction::None;
  ToyBase::BeginRemove();
  jumpAnimPhase = 0;
}

void ToyTrampoline::EndRemove() {
  IgnoreRider(false);
  ToyBase::EndRemove();
}

}  // namespace Pelkin
