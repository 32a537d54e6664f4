#pragma once
// The viewer's controls for one animated skeleton: step through every animation and every kind's
// skin, loop or play once, change the speed and replay, all through its AnimationPreview. It also
// switches to the bubble board: a mind bubble for every state icon and every emoji, each named by
// its picture's file, shown at the size they have in the room.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class GameObject;
class SkeletonAnimation;
class Text;
class TextRenderer;
}  // namespace eng

namespace Pelkin {

class AnimationPreview;
class MindBubble;

class AnimalViewer : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalViewer"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<AnimationPreview> preview;
  eng::Ref<eng::SkeletonAnimation> skeleton;
  eng::Ref<eng::Text> animationLabel, skinLabel, speedLabel;

  // The bubble board: its bubbles (by MindBubbleState, then by MindBubbleEmoji) with a name label
  // each, the camera that looks at it or at the animals, and the animals' controls, hidden while
  // the board shows.
  std::vector<eng::Ref<MindBubble>> stateBubbles, emojiBubbles;
  std::vector<eng::Ref<eng::TextRenderer>> bubbleLabels;  // by bubble, state bubbles first
  eng::Ref<eng::Camera> camera;
  eng::Ref<eng::GameObject> animalControls;
  eng::Ref<eng::Text> bubblesButtonLabel;
  float animalsX = 0, boardX = 0;  // camera x for each view
  bool showingBubbles = false;

  void NextAnimation(int step);
  void NextSkin(int step);
  void ToggleLoop();
  void ChangeSpeed(float factor);
  void Replay();
  void ShowBubbles(bool show);

  void Start() override;

 private:
  void Show();
  void ShowBoardBubbles();
  std::vector<std::string> animations_;
  int animation_ = 0, skin_ = 1;  // skin 0 is the default skin, 1.. the kinds
};

}  // namespace Pelkin
