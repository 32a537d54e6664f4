/*
 * Displaces a transform by a fresh random offset each frame, measured from the local position
 * captured on enable. While enabled it rewrites that position every Update, even at rest, so other
 * code cannot move the same transform meanwhile.
 */
#include "src/minigames/basketball/camera_shake.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Pelkin {
namespace {

eng::Vec3 InsideUnitSphere() {
  for (;;) {
    // Points drawn from the surrounding cube are retried until one lies in the ball, which spreads
    // them evenly; about half the draws pass.
    const eng::Vec3 p{eng::Random::Range(-1, 1), eng::Random::Range(-1, 1), eng::Random::Range(-1, 1)};
    if (p.Length() <= 1) return p;
  }
}

}  // namespace

void CameraShake::DescribeFields(eng::FieldSink& out) const { out.Add("shakeDuration", shakeDuration); }

eng::Transform& CameraShake::Target() {
  eng::GameObject* o = camTransform.Get();
  return (o ? *o : gameObject()).transform();
}

void CameraShake::OnEnable() { originalPos = Target().localPosition(); }

void CameraShake::Update() {
  eng::Transform& t = Target();
  if (shakeDuration > 0) {
    t.SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
    shakeDuration -= eng::Time::deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    t.SetLocalPosition(originalPos);
  }
}

}  // namespace Pelkin
