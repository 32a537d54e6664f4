#pragma once
// Tool: tries an animation on this object's skeleton. Set refAni, loop and timeScale, then press
// the control bound to up().
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "src/animals/skeleton_animations_controller.h"

namespace Pelkin {

class AnimationPreview : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimationPreview"; }
  void DescribeFields(eng::FieldSink& out) const override;

  std::unique_ptr<SkeletonAnimationsController> animations;
  SkeletonTrack* track = nullptr;  // track 0 of `animations`
  std::string refAni;              // the animation to preview
  std::string copyAni;             // the one last previewed
  bool loop = false, loopCopy = false;
  float timeScale = 1;

  // Replays when the animation or the loop choice changed, then applies timeScale.
  void up();
  // Stops what the old controller played and plays refAni afresh on a new controller.
  void replay();
};

}  // namespace Pelkin
