/*
 * Runs the box's ride on an animal's head, kept in onAnimal, snap and onTimer. A contact starts
 * the ride and takes the box out of physics; Update then moves it by hand through RideFrame until
 * GetOff gives the body back. While onTimer is positive the box jumps to the head or sits on it,
 * and at zero it jumps down. Both jumps share jumpTime, so it must be zero when either begins.
 */
#include "src/toys/toy_box.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/anim/smooth_damp.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_track.h"
#include "src/care/cool_down_timer.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ToyBox::DescribeFields(eng::FieldSink& out) const {
  ToyLooseBody::DescribeFields(out);
  out.Add("onAnimal", onAnimal);
  out.Add("snap", snap);
  out.Add("onTimer", onTimer);
}

void ToyBox::LooseContactEnter(const eng::Collision& c) {
  if (onAnimal || c.tag() != "Animal") return;
  AnimalBehaviour* a = c.gameObject().GetComponent<AnimalBehaviour>();
  if (!a || a->state != AnimalState::Walking || !a->CanUseObject(gameObject())) return;
  onAnimal = true;
  snap = false;
  animal = a;
  onTimer = onTime;
  jumpTime = 0;
  // Kinematic and without its collider, the box follows RideFrame alone; GetOff has to undo all of
  // this.
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetVelocity({});
    body->isKinematic = true;
    body->useGravity = false;
  }
  if (eng::Collider* col = myCollider.Get()) col->SetEnabled(false);
  if (CoolDownTimer* cd = a->coolDownTimer.Get()) cd->StartTimer(&gameObject(), noBoxTime);
  startPos = transform().position();
}

void ToyBox::OnTouch(const PelkTouchPtr& t) {
  if (!onAnimal) {
    PickUp(t);
    return;
  }
  // Spurred on: a faster run with a quicker step.
  AnimalBehaviour* a = animal.Get();
  if (!a) return;
  // Worked out from moveForce each time, so repeated taps do not add up: r = 2 gives twice
  // moveForce and a step time scale of 2.4.
  const float r = eng::Random::Range(1.5f, 2.5f);
  a->runForce = r * a->moveForce;
  if (AnimalAnimationsList* list = a->animList(); list && list->TrackMovement) list->TrackMovement->setTimeScale(r * 1.2f);
}

void ToyBox::Update() {
  ToyLooseBody::Update();
  if (onAnimal && !dragging) RideFrame();
}

void ToyBox::RideFrame() {
  AnimalBehaviour* a = animal.Get();
  if (onTimer > 0) {
    onTimer -= eng::Time::deltaTime;
    // Its animal gone, the box gets off at once.
    if (!a) onTimer = 0;
    if (onTimer <= 0) {
      onTimer = 0;
      // The timer can run out during the jump up, so the phase restarts for the way down.
      jumpTime = 0;
      startPos = transform().position();
    }
  }
  // A positive timer here means the animal exists, as the block above zeroes it otherwise.
  if (onTimer > 0) {
    const eng::Vec3 head = a->transform().position() + offset;
    if (snap) {
      transform().SetPosition(head);
      transform().SetRotation(eng::Quat::EulerZ(180));
    } else if (AnimateFromTo(startPos, head, 180)) {
      snap = true;
    }
    return;
  }
  const eng::Vec3 p = transform().position();
  const World* w = World::instance;
  const eng::Vec3 floor{p.x, w ? w->GetYFromZ(p.z) : 0, p.z};
  if (AnimateFromTo(p, floor, 0)) GetOff();
}

// The damped tilt may fall short of `rotation` at landing; the callers then set the exact angle.
bool ToyBox::AnimateFromTo(eng::Vec3 start, eng::Vec3 end, float rotation) {
  jumpTime += kJumpRate * eng::Time::deltaTime;
  transform().SetPosition(World::Parabola(start, end, jumpHeight, std::min(jumpTime, 1.0f)));
  const float z = transform().rotation().AngleZ();
  const float dt = eng::Time::deltaTime;
  transform().SetRotation(eng::Quat::EulerZ(eng::SmoothDampAngle(z, rotation, smoothAngleVelocity, smoothTime, eng::kInfinity, dt)));
  if (jumpTime < 1) return false;
  jumpTime = 0;
  return true;
}

void ToyBox::GetOff() {
  onAnimal = false;
  snap = false;
  animal.Reset();
  if (eng::Rigidbody* body = rb.Get()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
  if (eng::Collider* col = myCollider.Get()) col->SetEnabled(true);
  transform().SetRotation(eng::Quat{});
}

}  // namespace Pelkin
