/*
 * Adds to the loose body what makes it the room's ball: it registers itself with World, rolls its
 * picture, tells whether it draws an animal, and answers contacts with a sound and a kick. Start
 * and Update run the ToyLooseBody version first and then add their own part.
 */
#include "src/toys/toy_ball.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ToyBall::DescribeFields(eng::FieldSink& out) const {
  ToyLooseBody::DescribeFields(out);
  out.Add("impulse", impulse);
}

void ToyBall::Start() {
  ToyLooseBody::Start();
  if (World* w = World::instance) w->ball = this;
}

void ToyBall::OnDestroy() {
  // Another ball may have registered since; its entry is left alone.
  if (World* w = World::instance; w && w->ball.Get() == this) w->ball.Reset();
}

void ToyBall::Update() {
  ToyLooseBody::Update();
  // The body never turns (a rolling sphere would turn its shadow and finger area too): the
  // picture rolls instead, by the distance run over the radius.
  const eng::Rigidbody* body = rb.Get();
  eng::GameObject* v = pivotTransform.Get();
  if (!body || !v || dragging) return;
  // Running right turns the picture clockwise, hence the minus: 3.5 units/s for 0.02 s is 0.07
  // units, over 0.35 that is 0.2 rad, about 11.5 degrees.
  const float a =
      v->transform().localRotation().AngleZ() - body->velocity().x * eng::Time::deltaTime / kRadius * eng::kRad2Deg;
  v->transform().SetLocalRotation(eng::Quat::EulerZ(a));
}

bool ToyBall::Attracts(const AnimalBehaviour& animal) const {
  if (interestTimer <= 0) return false;
  return (animal.transform().position() - transform().position()).Length() < kAttractDistance;
}

void ToyBall::LooseContactEnter(const eng::Collision& c) {
  // Comes before the tag check, so contacts with things other than animals sound as well; one at
  // 7.5 units/s asks for half volume.
  if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::BallHit, c.relativeSpeed() / kHitSoundSpeed);
  if (c.tag() != "Animal") return;
  AnimalBehaviour* a = c.gameObject().GetComponent<AnimalBehaviour>();
  if (!a) return;
  a->AnimalCollision();
  if (!a->interestedInBall) return;
  if (eng::Rigidbody* body = rb.Get())
    body->AddForce(c.normal * impulse + eng::Vec3{0, impulse * 0.5f, 0}, eng::ForceMode::Impulse);
}

}  // namespace Pelkin
