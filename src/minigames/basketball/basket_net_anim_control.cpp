/*
 * Eases the net's angle toward a target angle kept on a helper object. Direction sets that target
 * when a ball passes, and Update follows it with a damped swing, replacing it with a small random
 * angle each time the timer fills. Without the helper object the net stays still.
 */
#include "src/minigames/basketball/basket_net_anim_control.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Pelkin {

void BasketNetAnimControl::DescribeFields(eng::FieldSink& out) const {
  out.Add("angle", transform().localAngleZ());
  out.Add("target", fakeTransf ? fakeTransf->transform().localAngleZ() : 0.0f);
}

void BasketNetAnimControl::Start() {
  if (eng::GameObject* f = fakeTransf.Get()) f->transform().SetLocalAngleZ(rotation);
}

void BasketNetAnimControl::Direction(eng::Vec2 d) {
  dir = d;
  eng::GameObject* f = fakeTransf.Get();
  if (!f) return;
  // The up direction becomes −3·d: the angle whose up vector (−sin a, cos a) points that way.
  const eng::Vec2 up = d * -3.0f;
  // A zero vector has no angle, so the old target stays. For d = (1, 0), up is (−3, 0) and
  // atan2(3, 0) gives 90°.
  if (up.x == 0 && up.y == 0) return;
  f->transform().SetLocalAngleZ(std::atan2(-up.x, up.y) * eng::kRad2Deg);
}

void BasketNetAnimControl::Update() {
  eng::GameObject* f = fakeTransf.Get();
  if (!f) return;
  eng::Transform& t = transform();
  t.SetLocalAngleZ(eng::SmoothDampAngle(t.localAngleZ(), f->transform().localAngleZ(), smoothAngleVelocity, smoothTime,
                                        eng::kInfinity, eng::Time::deltaTime));
  // Direction leaves this timer running, so a swing's target lasts at most about 0.2 s.
  timer += eng::Time::deltaTime;
  if (timer >= 0.2f) {
    f->transform().SetLocalAngleZ(-(rotation + static_cast<float>(eng::Random::RangeInt(-2, 2))));
    timer = 0;
  }
}

}  // namespace Pelkin
