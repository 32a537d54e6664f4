#include "src/toys/toy_cannon.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/hover_feedback.h"

namespace Pelkin {
namespace {
constexpr float kMuzzleLength = 1.1f;  // from the pivot to the barrel's mouth
constexpr float kDotStep = 0.08f;      // seconds of flight between preview dots
constexpr float kLandingStep = 0.02f;  // seconds: step of the landing prediction
constexpr float kLandingMargin = 1.5f; // a shot comes down at least this far inside a wall
}  // namespace

void ToyCannon::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("cannonState", cannonState == CannonStates::Ready ? "Ready" : "Idle");
  out.Add("dragging", dragging);
  out.Add("barrelAngle", BarrelAngle());
}

float ToyCannon::BarrelAngle() const {
  const eng::GameObject* p = pivotRotTransform.Get();
  return p ? p->transform().rotation().AngleZ() : 0;
}

eng::Vec3 ToyCannon::MuzzlePoint() const {
  const eng::GameObject* p = pivotRotTransform.Get();
  if (!p) return SeatPosition();
  return p->transform().position() + p->transform().TransformDirection({0, kMuzzleLength, 0});
}

eng::Vec3 ToyCannon::LaunchVelocity(float mass) const {
  const eng::GameObject* p = pivotRotTransform.Get();
  const eng::Vec3 up = p ? p->transform().TransformDirection({0, 1, 0}) : eng::Vec3{0, 1, 0};
  const eng::Vec3 v = up * (shootForce / std::fmax(mass, 0.01f));
  // A shot that would come down beyond a wall is made just soft enough to land inside it.
  const eng::Vec3 start = MuzzlePoint();
  if (LandsInsideWalls(start, v)) return v;
  float lo = 0, hi = 1;
  for (int i = 0; i < 12; ++i) {
    const float mid = (lo + hi) / 2;
    (LandsInsideWalls(start, v * mid) ? lo : hi) = mid;
  }
  return v * lo;
}

bool ToyCannon::LandsInsideWalls(eng::Vec3 start, eng::Vec3 v) {
  const World* w = World::instance;
  if (!w) return true;
  const eng::Vec3 g = eng::Physics::gravity();
  const float minX = kLandingMargin - w->roomWidthLeft, maxX = w->roomWidthRight - kLandingMargin;
  eng::Vec3 p = start;
  for (int i = 0; i < 600; ++i) {  // 12 s of flight at most
    p = p + v * kLandingStep;
    v = v + g * kLandingStep;
    if (v.y < 0 && p.y <= w->GetYFromZ(p.z)) break;
  }
  return p.x >= minX && p.x <= maxX;
}

void ToyCannon::EndEquip() {
  ToyBase::EndEquip();
  cannonState = CannonStates::Ready;
  if (eng::GameObject* a = aimArea.Get()) a->SetActive(true);
}

void ToyCannon::OnTouch(const PelkTouchPtr& t) {
  ToyBase::OnTouch(t);
  if (state != ToyState::Equipped || !animal.Get() || !t) return;
  touch = t;
  dragging = true;
}

void ToyCannon::Update() {
  ToyBase::Update();
  if (bodyOffTimer > 0) {
    bodyOffTimer -= eng::Time::deltaTime;
    if (bodyOffTimer <= 0)
      if (eng::Collider* c = myCollider.Get()) c->SetEnabled(true);
  }
  if (state != ToyState::Equipped) return;
  AnimalBehaviour* a = animal.Get();
  if (!a) return;
  // Loaded: the animal sits in the barrel's mouth, turned with it.
  a->transform().SetPosition(SeatPosition());
  a->transform().SetRotation(eng::Quat::EulerZ(SeatAngle()));
  if (!dragging) return;
  if (!touch || touch->finished()) {
    dragging = false;
    touch.reset();
    ShowPreview(false);
    EndRemove();
    return;
  }
  Aim();
  ShowPreview(true);
}

void ToyCannon::Aim() {
  eng::GameObject* p = pivotRotTransform.Get();
  if (!p) return;
  eng::Vec3 v = touch->pos - p->transform().position();
  v.x = eng::Clamp(v.x, -kMaxAimX, kMaxAimX);
  v.y = eng::Clamp(v.y, kMinAimY, kMaxAimY);
  aimAngle = -std::atan2(v.x, v.y) * eng::kRad2Deg;  // the angle whose up points along v
  const float now = p->transform().localRotation().AngleZ();
  const float next = eng::SmoothDampAngle(now, aimAngle, rotationVelocity, smoothTime, eng::kInfinity, eng::Time::deltaTime);
  p->transform().SetLocalRotation(eng::Quat::EulerZ(next));
}

void ToyCannon::ShowPreview(bool on) {
  const AnimalBehaviour* a = animal.Get();
  const eng::Rigidbody* body = a ? a->rb.Get() : nullptr;
  const eng::Vec3 start = MuzzlePoint(), v0 = LaunchVelocity(body ? body->mass : 1);
  const eng::Vec3 g = eng::Physics::gravity();
  const World* w = World::instance;
  bool landed = false;
  for (size_t i = 0; i < previewDots.size(); ++i) {
    eng::GameObject* dot = previewDots[i].Get();
    if (!dot) continue;
    const float t = kDotStep * static_cast<float>(i + 1);
    const eng::Vec3 p = start + v0 * t + g * (0.5f * t * t);
    landed = landed || (w && p.y < w->GetYFromZ(p.z)) || OutsideWalls(p);
    dot->SetActive(on && !landed);
    if (on && !landed) dot->transform().SetPosition({p.x, p.y, start.z - 0.05f});
  }
}

bool ToyCannon::OutsideWalls(eng::Vec3 p) {
  const World* w = World::instance;
  return w && (p.x < -w->roomWidthLeft || p.x > w->roomWidthRight);
}

void ToyCannon::EndRemove() {
  if (eng::GameObject* seat = toySnapPosition.Get()) eng::ParticleEmitter::Spawn(shootFx, seat->transform().position(), seat);
  SetTouchArea(true);
  if (eng::GameObject* a = aimArea.Get()) a->SetActive(false);
  if (HoverFeedback* h = hoverFeedback.Get()) h->canHover = true;
  cannonState = CannonStates::Idle;
  state = ToyState::Removed;
  if (eng::Collider* c = myCollider.Get()) c->SetEnabled(false);
  bodyOffTimer = kBodyOffTime;
  jump = false;
  AnimalBehaviour* a = animal.Get();
  if (a) {
    // Fired from the mouth of the barrel, upright, as a body in mid-air.
    a->transform().SetPosition(MuzzlePoint());
    RestoreAnimal(*a);
    a->SetState(AnimalState::MidAir);
    if (eng::Rigidbody* b = a->rb.Get()) {
      b->useGravity = true;
      b->isKinematic = false;
      if (eng::GameObject* p = pivotRotTransform.Get(); p && BarrelAngle() == 0)
        p->transform().SetLocalRotation(eng::Quat::EulerZ(0.5f));
      // The impulse of the barrel's up × shootForce on a body at rest, given as its velocity: the
      // body rejoins the world (its collider back on) only at the next step, and a force given
      // before then would be lost.
      b->SetVelocity(LaunchVelocity(b->mass));
    }
  }
  animal.Reset();
  animalObject.Reset();
  if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::CannonShoot, 1);
}

}  // namespace Pelkin
