/*
 * Counts down a collapsing platform while the animal stands on it, drops its pieces in turn and
 * ends the run when time is up. Start must find the pieces and the time that CreatePlatform fills
 * in; Land and Hop switch the countdown on and off through hasAnimal.
 */
#include "src/minigames/jumper/jumper_platform_v2.h"

#include "engine/core/field_sink.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "src/core/audio/sound_controller.h"
#include "src/minigames/jumper/jumper_controller_v2.h"

namespace Pelkin {

void JumperPlatformV2::DescribeFields(eng::FieldSink& out) const {
  out.Add("kind", kind);
  out.Add("isCorrectPath", isCorrectPath);
  out.Add("isFake", isFake);
  out.Add("isCollapsing", isCollapsing);
  out.Add("collapseTime", collapseTime);
  out.Add("broken", broken);
  out.Add("hasAnimal", hasAnimal);
}

void JumperPlatformV2::Start() {
  collapseTimeStart = collapseTime;
  isPartBroken.assign(brokenParts.size(), 0);
}

void JumperPlatformV2::BreakPart(size_t k) {
  isPartBroken[k] = 1;
  if (hasAnimal) SoundController::Play(Sounds::GroundBreak);
  eng::Rigidbody2D* body = brokenParts[k].Get();
  if (!body) return;
  body->bodyType = eng::RigidbodyType2D::Dynamic;
  body->AddForce({0, -breakImpulse}, eng::ForceMode2D::Impulse);
  body->AddTorque(k % 2 == 0 ? -breakTorque : breakTorque, eng::ForceMode2D::Impulse);
}

void JumperPlatformV2::Update() {
  if (!isCollapsing || !hasAnimal || broken) return;
  collapseTime -= eng::Time::deltaTime;
  const size_t n = brokenParts.size();
  // Three pieces over 1.5 seconds go below 1.0, 0.5 and 0 seconds left; one long frame may drop
  // several.
  for (size_t k = 0; k < n; ++k)
    if (!isPartBroken[k] && collapseTime < collapseTimeStart * static_cast<float>(n - 1 - k) / static_cast<float>(n))
      BreakPart(k);
  if (collapseTime > 0) return;
  broken = true;
  JumperControllerV2* game = JumperControllerV2::instance;
  // A hop already under way is left for Land to judge.
  if (game && game->currentPlatform.Get() == this && !game->jumping) {
    hasAnimal = false;
    game->Failed(true);
  }
}

}  // namespace Pelkin
