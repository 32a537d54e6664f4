/*
 * Turns the pivot towards a target angle on each frame: a sine swing while `rocking` is set or
 * touchTimer runs, a fixed lean otherwise. Equipping and removing switch `rocking`; a tap restarts
 * the stay and sets both timers, which Update counts down.
 */
#include "src/toys/toy_rocking_horse.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/animals/animal_behaviour.h"

namespace Pelkin {

void ToyRockingHorse::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("rocking", rocking);
  out.Add("touchTimer", touchTimer);
  if (const eng::GameObject* p = pivotTransform.Get()) out.Add("angle", p->transform().localAngleZ());
}

void ToyRockingHorse::EndEquip() {
  ToyBase::EndEquip();
  rocking = true;
}

void ToyRockingHorse::BeginRemove() {
  ToyBase::BeginRemove();
  // The base may leave the state as it was, so the rocking stops only once the removal has really
  // begun.
  if (state == ToyState::Removing) rocking = false;
}

void ToyRockingHorse::OnTouch(const PelkTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (!animal.Get() || state != ToyState::Equipped) return;
  equipedTimer = 0;
  rotationMultiplierMultiplier = 2;
  rotationMultiplierTimer = 2 * kTapBoostSeconds;
  touchTimer = kTapRockSeconds;
}

void ToyRockingHorse::Update() {
  ToyBase::Update();
  const float dt = eng::Time::deltaTime;
  if (rotationMultiplierTimer > 0) {
    // Drains at twice real time; a tap sets it to 2, so the boost lasts one second.
    rotationMultiplierTimer -= 2 * dt;
    if (rotationMultiplierTimer <= 0) rotationMultiplierMultiplier = 1;
  }
  if (touchTimer > 0) touchTimer -= dt;
  eng::GameObject* pivot = pivotTransform.Get();
  if (!pivot) return;
  // With the default amplitude the swing is 25 degrees each way, and 50 during a boost.
  const float target = rocking || touchTimer > 0
                           ? std::sin(static_cast<float>(eng::Time::time) * speedMultiplier) * rotationMultiplier *
                                 rotationMultiplierMultiplier
                           : kRestAngle;
  const float z = pivot->transform().localAngleZ();
  // Damping hides the jumps in the target when a boost or the rocking starts or ends; `velocity`
  // must persist between frames for this.
  const float nz = eng::SmoothDampAngle(z, target, velocity, smoothTime, eng::kInfinity, dt);
  pivot->transform().SetLocalAngleZ(nz);
  // A creak each time it rocks through upright, back or forth by the way it goes.
  const int side = nz > kCreakAngle ? -1 : (nz < -kCreakAngle ? 1 : 0);
  // Angles within 8 degrees of upright count as no side and keep the last one. Going from 10 to
  // -10 therefore creaks once, on passing -8, and resting at 5 is silent. The first lean has no
  // earlier side, so it makes no sound.
  if (side != 0 && lastSide_ != 0 && side != lastSide_)
    PlayToySound(side < 0 ? Sounds::RockingHorseBack : Sounds::RockingHorseForth, 1);
  if (side != 0) lastSide_ = side;
  // The rider sits on the saddle, which has just rocked.
  if (state == ToyState::Equipped)
    if (eng::GameObject* o = animalObject.Get()) {
      o->transform().SetPosition(SeatPosition());
      o->transform().SetRotation(eng::Quat::EulerZ(SeatAngle()));
    }
}

}  // namespace Pelkin
