/*
 * Hands the rider to 2D physics for the ride: EndEquip picks sliding or tumbling at random and
 * gives the first push, and EquipedUpdate watches each frame for the end. BeginRemove and a
 * stalled rider only set `remove`, and the next EquipedUpdate turns that into EndRemove.
 */
#include "src/toys/toy_slide.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "src/animals/animal_behaviour.h"

namespace Pelkin {

void ToySlide::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("slide", slide);
}

void ToySlide::EndEquip() {
  ToyBase::EndEquip();
  remove = false;
  stalled = 0;
  slide = eng::Random::RangeInt(0, 1) == 0;
  if (AnimalBehaviour* a = animal.Get()) {
    a->Toggle2DPhysics(true, slide);
    if (eng::Rigidbody2D* b = a->rb2d.Get()) b->SetVelocity({kStartSpeed, 0});  // off the top
  }
  if (slide)
    PlayToySound(Sounds::SlideDown, 0.7f, true, 1);
  else
    PlayToySound(Sounds::ToySlideRoll, 0.7f);
}

void ToySlide::EquipedUpdate() {
  equipedTimer += eng::Time::deltaTime;
  if (remove || equipedTimer >= kMaxRideSeconds) {
    remove = false;
    EndRemove();
    return;
  }
  AnimalBehaviour* a = animal.Get();
  eng::Rigidbody2D* body = a ? a->rb2d.Get() : nullptr;
  // One frame at kStallSpeed or faster, or without a body, puts the count back to 0, so only an
  // unbroken half second of stillness ends the ride.
  stalled = body && body->velocity().Length() < kStallSpeed ? stalled + eng::Time::deltaTime : 0;
  if (stalled >= kStallSeconds) remove = true;
  if (!slide || !body) return;
  if (a->transform().position().y - transform().position().y < slideStart) {
    // The spin is zeroed so that physics does not turn the rider against the easing towards 0
    // degrees.
    body->SetAngularVelocity(0);
    const float z = a->transform().rotation().AngleZ();
    a->transform().SetRotation(
        eng::Quat::EulerZ(eng::SmoothDampAngle(z, 0, rotVel, rotSmoothTime, eng::kInfinity, eng::Time::deltaTime)));
  }
}

void ToySlide::BeginRemove() {
  // Off where it is, next frame, with no jump.
  if (state == ToyState::Equipped) remove = true;
}

void ToySlide::EndRemove() {
  // The ride may end part of the way down, so the rider is put on a floor point first.
  if (eng::GameObject* o = animalObject.Get()) o->transform().SetPosition(FloorPointInRoom(o->transform().position()));
  ToyBase::EndRemove();  // walking again puts the animal back on 3D physics
}

}  // namespace Pelkin
