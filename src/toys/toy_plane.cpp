/*
 * Adds a parked stay and a flight to the equip and remove steps of ToyBase. BeginEquip picks the
 * length of the stay, EndEquip starts a flight for a forced equip, a tap can turn a parked stay
 * into a flight, and EndRemove parks the plane again.
 */
#include "src/toys/toy_plane.h"

#include "engine/anim/keyframe_animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/skeleton_animations_controller.h"

namespace Pelkin {

void ToyPlane::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("flying", flying);
  out.Add("timeInToy", timeInToy);
}

ToyPlane::ToyPlane() = default;
ToyPlane::~ToyPlane() = default;

void ToyPlane::Awake() {
  ToyBase::Awake();
  // Has to exist before Start, since PlayOwn does nothing without it.
  animController = std::make_unique<SkeletonAnimationsController>(skeletonObject.Get());
}

void ToyPlane::PlayOwn(const std::string& animation) {
  if (animController) animController->PlayAni({animation, 0}, true);
}

void ToyPlane::Start() {
  PlayOwn(skeletonPlaneIdle);
  for (eng::ParticleEmitter* fx : {fxNote1.Get(), fxNote2.Get()})
    if (fx) fx->Stop();
}

void ToyPlane::BeginEquip(eng::GameObject& obj) {
  ToyBase::BeginEquip(obj);
  timeInToy = jump ? timeInToySelf : timeInToyDragged;
}

void ToyPlane::EndEquip() {
  ToyBase::EndEquip();
  if (equipType == EquipType::Force) BeginToyAnimation();
}

void ToyPlane::BeginToyAnimation() {
  flying = true;
  PlayOwn(skeletonPlaneEquiped);
  if (eng::KeyframeAnimator* a = animator.Get()) a->Play(planeEquiped);
  PlayToySound(Sounds::Plane, 0.5f, false);
  for (eng::ParticleEmitter* fx : {fxNote1.Get(), fxNote2.Get()})
    if (fx) {
      // Drops notes still hanging from an earlier flight before new ones start.
      fx->Clear();
      fx->Play();
    }
}

void ToyPlane::StopToyAnimation() {
  flying = false;
  PlayOwn(skeletonPlaneIdle);
  if (eng::KeyframeAnimator* a = animator.Get()) a->Play("empty");
  for (eng::ParticleEmitter* fx : {fxNote1.Get(), fxNote2.Get()})
    if (fx) fx->Stop();
}

void ToyPlane::OnTouch(const PelkTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  // A flight has type Force, so later taps end here and can't prolong it.
  if (state != ToyState::Equipped || equipType != EquipType::Auto) return;
  BeginToyAnimation();
  equipType = EquipType::Force;
  // The flight gets its full time whatever was already spent: tapped 4 seconds into a parked stay,
  // the animal stays ten more.
  equipedTimer = 0;
  timeInToy = timeInToyDragged;
}

void ToyPlane::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  // Held in the cockpit as the plane bobs.
  if (state == ToyState::Equipped)
    if (eng::GameObject* o = animalObject.Get()) {
      o->transform().SetPosition(SeatPosition());
      o->transform().SetRotation(eng::Quat::EulerZ(SeatAngle()));
    }
}

void ToyPlane::EndRemove() {
  ToyBase::EndRemove();
  StopToyAnimation();
}

}  // namespace Pelkin
