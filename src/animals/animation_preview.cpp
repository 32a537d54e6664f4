/*
 * Plays a chosen animation on this object's skeleton, comparing the settings with copies of the
 * last ones so that up() restarts only on a change.
 */
#include "src/animals/animation_preview.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace Pelkin {

void AnimationPreview::DescribeFields(eng::FieldSink& out) const {
  out.Add("refAni", std::string_view(refAni));
  out.Add("loop", loop);
  out.Add("timeScale", timeScale);
}

void AnimationPreview::up() {
  if (!refAni.empty() && refAni != copyAni) {
    replay();
    copyAni = refAni;
  }
  if (loop != loopCopy) {
    replay();
    loopCopy = loop;
  }
  // Comes last because a replay above fetches a new track, and replay() does not set its speed.
  if (track) track->setTimeScale(timeScale);
}

void AnimationPreview::replay() {
  // The old track must be reset while its controller still exists; the assignment below destroys
  // that controller.
  if (animations && track) animations->ResetTrack(*track);
  track = nullptr;
  animations = std::make_unique<SkeletonAnimationsController>(gameObject().GetComponent<eng::SkeletonAnimation>());
  SkeletonAni ani = animations->AddRef(refAni);
  animations->PlayAni(ani, loop);
  track = animations->GetTrack(0);
}

}  // namespace Pelkin
