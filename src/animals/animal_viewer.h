#pragma once
// The viewer's controls for one animated skeleton: step through every animation and every kind's
// skin, loop or play once, change the speed and replay, all through its AnimationPreview.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SkeletonAnimation;
class Text;
}  // namespace eng

namespace Pelkin {

class AnimationPreview;

class AnimalViewer : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalViewer"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<AnimationPreview> preview;
  eng::Ref<eng::SkeletonAnimation> skeleton;
  eng::Ref<eng::Text> animationLabel, skinLabel, speedLabel;

  void NextAnimation(int step);
  void NextSkin(int step);
  void ToggleLoop();
  void ChangeSpeed(float factor);
  void Replay();

  void Start() override;

 private:
  void Show();
  std::vector<std::string> animations_;
  int animation_ = 0, skin_ = 1;  // skin 0 is the default skin, 1.. the kinds
};

}  // namespace Pelkin
