/*
 * Gives the ball a random colour at the start, then watches its distance from the pit and puts it
 * back above the pit, at rest, when it has been out of range long enough.
 */
#include "src/toys/ball_pit_ball.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"

namespace Pelkin {

void BallPitBall::DescribeFields(eng::FieldSink& out) const { out.Add("returnTimer", returnTimer); }

void BallPitBall::Start() {
  if (eng::SpriteRenderer* r = mr.Get(); r && !mats.empty())
    r->color = mats[static_cast<size_t>(eng::Random::RangeInt(0, static_cast<int>(mats.size()) - 1))];
}

void BallPitBall::Update() {
  const eng::GameObject* p = pit.Get();
  if (!p) return;
  const eng::Vec3 home = p->transform().position();
  if ((transform().position() - home).Length() <= kReturnDistance) return;
  // Time runs only out of range and is kept when the ball rolls back: after 2 s away, one more
  // second away later brings it home.
  returnTimer -= eng::Time::deltaTime;
  if (returnTimer > 0) return;
  returnTimer = kReturnTime;
  transform().SetPosition(home + eng::Vec3{0, 1, 0.75f});
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
}

}  // namespace Pelkin
