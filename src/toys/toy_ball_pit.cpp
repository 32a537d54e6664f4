/*
 * Fills the pit with loose balls and runs the ride of the animal in it. EquipedUpdate does one of
 * three things each frame: carries on a jump, counts down to a tapped jump, or wades and waits for
 * the next hop. TakeOff starts a jump and JumpEnded kicks the balls; the base class also calls
 * JumpEnded when the animal first lands in the pit. OnTouch asks for a jump through triggerJump,
 * which is acted on only on the ground.
 */
#include "src/toys/toy_ball_pit.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_track.h"
#include "src/core/world/world.h"
#include "src/toys/ball_pit_ball.h"

namespace Pelkin {

void ToyBallPit::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("balls", static_cast<int64_t>(balls.size()));
  out.Add("midair", midair);
  out.Add("midairY", midairY);
  out.Add("walkX", walkX);
  out.Add("landings", static_cast<int64_t>(landings));
}

void ToyBallPit::Start() {
  World* w = World::instance;
  eng::GameObject* parent = w ? w->gameParent.Get() : nullptr;
  const eng::Vec3 p = transform().position();
  for (int k = 0; k < ballCount; ++k) {
    // Column and row of ball k: 19 is column 3 of row 2, so it starts at x -0.1 and y 1.2 from the
    // pit.
    const float a = static_cast<float>(k % kRowLength), b = static_cast<float>(k / kRowLength);
    eng::GameObject* o = eng::Templates::Create(templateBall, p + eng::Vec3{0.3f * a - 1, 0.6f * b, 0.6f}, parent);
    BallPitBall* ball = o ? o->GetComponent<BallPitBall>() : nullptr;
    if (!ball) {
      eng::Log::Error("Ball pit: the template '" + templateBall + "' gives no BallPitBall; the pit has " +
                      std::to_string(k) + " balls");
      if (o) eng::GameObject::Destroy(o);
      break;
    }
    ball->pit = &gameObject();
    balls.emplace_back(ball);
  }
}

void ToyBallPit::OnDestroy() {
  ToyBase::OnDestroy();
  // The balls were made under the room's gameParent, not under the pit, so they would outlive it.
  for (const eng::Ref<BallPitBall>& b : balls)
    if (BallPitBall* ball = b.Get()) eng::GameObject::Destroy(&ball->gameObject());
  balls.clear();
}

void ToyBallPit::Update() {
  ToyBase::Update();
  if (coverTime > 0) {
    coverTime -= eng::Time::deltaTime;
    if (coverTime <= 0)
      if (eng::GameObject* c = ballCover.Get()) c->SetActive(false);
  }
}

void ToyBallPit::OnTouch(const PelkTouchPtr& t) {
  ToyBase::OnTouch(t);
  AnimalBehaviour* a = animal.Get();
  if (!a || state != ToyState::Equipped) return;
  if (!midair)
    if (AnimalAnimationsList* list = a->animList()) PlayOnAnimal(list->Idle, true);
  // A tap also restarts the stay. Further taps do not put off the jump: jumpDelay is refilled on
  // landing and in BeginRemove, not here.
  triggerJump = true;
  equipedTimer = 0;
}

void ToyBallPit::JumpEnded() {
  ++landings;
  const eng::Vec3 p = transform().position();
  const float force = isLowJump ? ballForce * 0.5f : ballForce;
  for (size_t i = 0; i < balls.size(); i += static_cast<size_t>(eng::Random::RangeInt(1, 2))) {
    BallPitBall* ball = balls[i].Get();
    eng::Rigidbody* body = ball ? ball->rb.Get() : nullptr;
    if (!body || (ball->transform().position() - p).Length() > kKickRange) continue;
    // The upward part is at least 0.5, so the length is never zero and each kick goes up.
    eng::Vec3 d{eng::Random::Range(-1, 1), eng::Random::Range(0.5f, 1), 0};
    d = d / d.Length();
    body->AddForce(d * force, eng::ForceMode::Impulse);
  }
  PlayToySound(Sounds::AnimalInBallPit, 0.8f);
}

void ToyBallPit::TakeOff(float speed, bool low) {
  midairY = 0;
  midair = true;
  velocity = speed;
  isLowJump = low;
  PlayToySound(Sounds::AnimalJump, 2);
  PlayToySound(Sounds::BallPitWalk, 0.8f);
  if (AnimalBehaviour* a = animal.Get())
    if (AnimalAnimationsList* list = a->animList()) PlayOnAnimal(list->InTheAir, true);
}

void ToyBallPit::PlayWalk() {
  AnimalBehaviour* a = animal.Get();
  AnimalAnimationsList* list = a ? a->animList() : nullptr;
  if (!list) return;
  if (list->TrackMovement) list->TrackMovement->setTimeScale(1);
  PlayOnAnimal(walkDir <= 0 ? list->WalkLeft : list->WalkRight, true);
}

void ToyBallPit::EquipedUpdate() {
  AnimalBehaviour* a = animal.Get();
  if (!a) {
    hadAnimal = false;
    walkX = 0;
    midairY = 0;
    return;
  }
  const float dt = eng::Time::deltaTime;
  if (midair) {
    // With the default values a tapped jump lasts about 1 s and rises about 1.3 units, a hop about
    // 0.8 s and 0.8 units.
    midairY += velocity * dt;
    velocity += gravity * dt;
    if (midairY <= 0) {
      midairY = 0;
      midair = false;
      jumpDelay = 0.5f;
      // JumpEnded reads isLowJump for the half force, so the flag is cleared only after it.
      JumpEnded();
      PlayWalk();
      isLowJump = false;
    }
  } else if (triggerJump) {
    jumpDelay -= dt;
    if (jumpDelay <= 0) {
      triggerJump = false;
      TakeOff(jumpVelocity, false);
    }
  } else {
    // First wading frame of a ride: EndEquip left the idle animation running and the first hop is
    // not timed yet.
    if (!hadAnimal) {
      PlayWalk();
      lowJumpDelay = eng::Random::Range(1, 3);
    }
    lowJumpDelay -= dt;
    if (lowJumpDelay <= 0) {
      TakeOff(lowJumpVelocity, true);
      lowJumpDelay = eng::Random::Range(1, 3);
    }
    // walkX runs at 1 per second between -1 and 1, so with walkDistance 0.8 a crossing takes 2 s
    // and covers 1.6 units. It still moves on the frame a hop starts, hence the midair checks
    // below, which keep the in-air animation.
    walkX += dt * static_cast<float>(walkDir);
    if (walkX >= 1) {
      walkX = 1;
      walkDir = -1;
      if (!midair) PlayWalk();
      PlayToySound(Sounds::BallPitWalk, 0.8f);
    } else if (walkX <= -1) {
      walkX = -1;
      walkDir = 1;
      if (!midair) PlayWalk();
      PlayToySound(Sounds::BallPitWalk, 0.8f);
    }
  }
  a->transform().SetPosition(SeatPosition() + eng::Vec3{walkX * walkDistance, midair ? midairY : 0, 0});
  a->transform().SetRotation(eng::Quat{});
  hadAnimal = true;
  equipedTimer += dt;
  // Comes last because BeginRemove takes the animal's present position as the start of the jump
  // out. A stay that runs out in mid-air waits for the landing.
  if (equipedTimer >= timeInToy && !midair) BeginRemove();
}

void ToyBallPit::BeginRemove() {
  ToyBase::BeginRemove();
  equipedTimer = 0;
  walkX = 0;
  jumpDelay = 0.5f;
  triggerJump = false;
  hadAnimal = false;
}

}  // namespace Pelkin
