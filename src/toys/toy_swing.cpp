#include "src/toys/toy_swing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/animals/animal_behaviour.h"

namespace Pelkin {
namespace {
constexpr float kQuietSpeed = 5;  // degrees per second: slower than this it does not creak
}  // namespace

void ToySwing::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("angle", angle);
  out.Add("angularVelocity", angularVelocity);
}

void ToySwing::ApplyImpulse(eng::Vec2 impulse) {
  // A unit mass at the end of the rope: the push's moment about the pivot over m·L².
  const float a = angle * eng::kDeg2Rad;
  const float torque = std::sin(a) * impulse.y + std::cos(a) * impulse.x;
  angularVelocity += torque / kRopeLength * eng::kRad2Deg;
  // No push swings it past kMaxAngle: the speed is capped at what reaches that height.
  const float room = std::cos(a) - std::cos(kMaxAngle * eng::kDeg2Rad);
  const float most = std::sqrt(std::fmax(0.0f, 2 * kGravity / kRopeLength * room)) * eng::kRad2Deg;
  angularVelocity = eng::Clamp(angularVelocity, -most, most);
}

void ToySwing::EndEquip() {
  ToyBase::EndEquip();
  ApplyImpulse(eng::Vec2{-1, 1} * force);  // it starts swinging as the rider sits down
}

void ToySwing::OnTouch(const PelkTouchPtr& t) {
  ToyBase::OnTouch(t);
  if (!animal.Get()) return;
  touch = t;
  equipedTimer = 0;  // every touch restarts the stay
  if (t) lastPos = t->pos;
}

void ToySwing::Push() {
  if (!touch) return;
  const bool swipe = touch->gesture == TouchGesture::Swipe;
  if (!touch->finished()) {
    if (!swipe) {
      lastPos = touch->pos;
      return;
    }
    // Along the stroke, turned with the seat, at least as strong as a short stroke.
    const eng::Vec2 d = touch->swipeDirection;
    const float c = std::cos(angle * eng::kDeg2Rad), s = std::sin(angle * eng::kDeg2Rad);
    const eng::Vec2 turned{d.x * c - d.y * s, d.x * s + d.y * c};
    ApplyImpulse(turned * (-std::max(touch->swipeDistance, 1.5f) * force));
  } else if (!swipe) {
    currentPos = touch->pos;
    ApplyImpulse(eng::Vec2{currentPos.x - lastPos.x, currentPos.y - lastPos.y} * force);
  }
  touch.reset();
}

void ToySwing::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  Push();
}

void ToySwing::Swing(float dt) {
  const float before = angle;
  const float w = angularVelocity * eng::kDeg2Rad;
  const float accel = -kGravity / kRopeLength * std::sin(angle * eng::kDeg2Rad) - kDamping * w;
  angularVelocity = (w + accel * dt) * eng::kRad2Deg;
  angle += angularVelocity * dt;
  if (std::fabs(angle) > kMaxAngle) {
    angle = std::copysign(kMaxAngle, angle);
    angularVelocity = 0;
  }
  if (eng::GameObject* seat = swingSeat.Get()) seat->transform().SetLocalAngleZ(angle);
  // The creak as it passes the bottom of its arc.
  if ((before < 0) != (angle < 0) && std::fabs(angle) <= kCreakWithin && std::fabs(angularVelocity) > kQuietSpeed)
    PlayToySound(angularVelocity > 0 ? Sounds::ToySwingRight : Sounds::ToySwingLeft, 1);
}

void ToySwing::Update() {
  ToyBase::Update();
  Swing(eng::Time::deltaTime);
  // The rider sits on the seat as it swings.
  if (state == ToyState::Equipped)
    if (eng::GameObject* o = animalObject.Get()) {
      o->transform().SetPosition(SeatPosition());
      o->transform().SetRotation(eng::Quat::EulerZ(SeatAngle()));
    }
}

}  // namespace Pelkin
