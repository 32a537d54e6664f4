/*
 * Lets a finger carry a loose physics body and throw it, and brings the body back when it ends up
 * outside the room. PickUp stores the touch and sets dragging; from then on FixedUpdate turns the
 * finger's position into a velocity, and Update calls Release once the touch has finished.
 * FixedUpdate also records lastZ, which HoldDepth puts back when a floor contact has shifted the
 * body in depth. Update ends with the room check, held or not.
 */
#include "src/toys/toy_loose_body.h"

#include <cstdio>
#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/world.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

void ToyLooseBody::DescribeFields(eng::FieldSink& out) const {
  out.Add("dragging", dragging);
  out.Add("interestTimer", interestTimer);
  out.Add("lastZ", lastZ);
}

void ToyLooseBody::Start() {
  if (eng::Collider* c = myCollider.Get()) c->material = pMat;
  lastZ = transform().position().z;
}

void ToyLooseBody::OnTouch(const PelkTouchPtr& t) { PickUp(t); }

void ToyLooseBody::PickUp(const PelkTouchPtr& t) {
  // A second finger on a held toy is ignored, so the first one keeps steering it.
  if (!t || dragging) return;
  touch = t;
  dragging = true;
  eng::Rigidbody* body = rb.Get();
  if (body) body->useGravity = false;
  if (eng::Collider* c = myCollider.Get()) c->material = eng::PhysicsMaterial{};
  if (keepsInterest) interestTimer = kInterestTime;
  if (offset) {
    // The visual and the sphere move to the body's origin and the body rises to where the visual
    // was, so the held toy shows where the finger is.
    if (eng::GameObject* v = pivotTransform.Get()) v->transform().SetLocalPosition({});
    if (eng::SphereCollider* s = sphereCollider.Get()) s->center = {};
    // With offsetY 0.5 and an upright body at y 1, the visual stood at 1.5; the body now moves to
    // 1.5 and the visual's local offset is 0, so nothing jumps on screen.
    transform().SetPosition(transform().position() + transform().TransformDirection({0, offsetY, 0}));
  }
}

void ToyLooseBody::Release() {
  touch.reset();
  dragging = false;
  eng::Rigidbody* body = rb.Get();
  if (body) {
    body->useGravity = true;
    if (maxThrowVelocity > 0) {
      eng::Vec3 v = body->velocity();
      const float speed = v.Length();
      // Scaling the whole vector keeps the throw's direction: speed 12 with a limit of 8
      // multiplies each component by 2/3.
      if (speed > maxThrowVelocity) body->SetVelocity(v * (maxThrowVelocity / speed));
    }
  }
  if (restoreMaterial)
    if (eng::Collider* c = myCollider.Get()) c->material = pMat;
  if (offset) {
    if (eng::SphereCollider* s = sphereCollider.Get()) s->center = {0, offsetY, 0};
    if (eng::GameObject* v = pivotTransform.Get()) v->transform().SetLocalPosition({0, offsetY, 0});
    transform().SetPosition(transform().position() - transform().TransformDirection({0, offsetY, 0}));
  }
}

void ToyLooseBody::Update() {
  if (dragging) {
    if (!touch || touch->finished()) Release();
  } else if (interestTimer > 0) {
    // Runs down only while the toy is not held, so the interest time set at pick-up starts
    // counting at release.
    interestTimer = std::max(0.0f, interestTimer - eng::Time::deltaTime);
  }
  KeepInsideRoom();
}

void ToyLooseBody::FixedUpdate() {
  // Recorded before the early return, so loose bodies have a current depth for HoldDepth too.
  lastZ = transform().position().z;
  eng::Rigidbody* body = rb.Get();
  if (!dragging || !touch || !body) return;
  World* w = World::instance;
  eng::Camera* cam = w && w->gameCamera ? w->gameCamera.Get() : eng::Camera::main();
  if (!cam) return;
  const eng::Vec3 p = transform().position();
  eng::Vec3 target = cam->ScreenToWorld({touch->screenPos.x, touch->screenPos.y}, p.z);
  target.z = p.z;
  // Half a unit from the finger gives 10 units/s, slowing as the gap closes; target.z equals p.z,
  // so dragging adds no depth speed.
  body->SetVelocity((target - p) * kDragGain);
}

void ToyLooseBody::HoldDepth() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  eng::Vec3 v = body->velocity();
  v.z = 0;
  body->SetVelocity(v);
  eng::Vec3 p = transform().position();
  p.z = lastZ;
  transform().SetPosition(p);
}

void ToyLooseBody::OnCollisionEnter(const eng::Collision& c) {
  if (dragging) return;
  if (c.tag() == "Bottom") HoldDepth();
  LooseContactEnter(c);
}

void ToyLooseBody::OnCollisionStay(const eng::Collision& c) {
  if (!dragging && c.tag() == "Bottom") HoldDepth();
}

bool ToyLooseBody::OutsideRoom(eng::Vec3 p) {
  const World* w = World::instance;
  const float left = w ? w->roomWidthLeft : RoomDefaults::kRoomWidthLeft, right = w ? w->roomWidthRight : RoomDefaults::kRoomWidthRight;
  const RoomLayout& L = RoomLayout::Get();
  // Both widths are distances from x = 0: a left width of 5 puts the limit at -5.5.
  return p.x < -left - kOutsideMargin || p.x > right + kOutsideMargin || p.z < -1 || p.z > L.backWallZ + 1 ||
         p.y < L.FloorY(p.z) - kOutsideMargin;
}

eng::Vec3 ToyLooseBody::PutBackPoint(eng::Vec3 p) {
  eng::Vec3 q = ToyBase::FloorPointInRoom(p);
  q.y += 0.5f;  // dropped from just above the floor
  return q;
}

void ToyLooseBody::KeepInsideRoom() {
  const eng::Vec3 p = transform().position();
  if (!OutsideRoom(p)) return;
  const eng::Vec3 q = PutBackPoint(p);
  char line[160];
  std::snprintf(line, sizeof line, "%s left the room at (%.2f, %.2f, %.2f); put back at (%.2f, %.2f, %.2f)",
                gameObject().name.c_str(), p.x, p.y, p.z, q.x, q.y, q.z);
  eng::Log::Warning(line);
  // Must come before the move: Release may shift the body by offsetY, and a drag still running
  // would steer it back towards the finger.
  if (dragging) Release();
  transform().SetPosition(q);
  transform().SetRotation(eng::Quat{});
  // Otherwise a floor contact before the next physics step would restore the depth outside the
  // room.
  lastZ = q.z;
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

}  // namespace Pelkin
