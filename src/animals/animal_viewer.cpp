/*
 * Turns steps through animations and skins, the loop choice and the speed into settings on an
 * AnimationPreview, and writes the outcome to the labels. Start gathers the animation names first,
 * because the animation index refers to that list. Changing the animation, the skin or the loop
 * choice goes through Replay, which ends in Show. The board's bubbles are filled once, in Start;
 * switching views afterwards only moves the camera along x, toggles the controls and renames the
 * button.
 */
#include "src/animals/animal_viewer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "src/animals/animal_skin.h"
#include "src/animals/animation_preview.h"
#include "src/animals/mind_bubble.h"

namespace Pelkin {
namespace {
// Adding n before the second % keeps backward steps in range: with n = 19, i = -1 gives -1, then
// 18. An empty list gives 0.
int Wrap(int i, int n) { return n <= 0 ? 0 : ((i % n) + n) % n; }

// "art/bubbles/emoji_apple.svg" -> "emoji_apple": the file an art person edits.
std::string FileStem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The board's bubbles never hide themselves.
constexpr float kForever = std::numeric_limits<float>::infinity();
}  // namespace

void AnimalViewer::DescribeFields(eng::FieldSink& out) const {
  out.Add("animation", animations_.empty() ? std::string_view{} : std::string_view(animations_[animation_]));
  // skin_ keeps 0 for the default skin, so the default is reported as an empty name and 1 as
  // "bunny".
  out.Add("skin", AnimalSkinName(skin_ - 1));
  out.Add("showingBubbles", showingBubbles);
}

void AnimalViewer::Start() {
  eng::SkeletonAnimation* s = skeleton.Get();
  if (s && s->valid())
    for (const auto& a : s->skeleton()->data().animations) animations_.push_back(a.name);
  NextSkin(0);  // shows the first kind and plays the first animation
  ShowBoardBubbles();
  ShowBubbles(showingBubbles);
}

void AnimalViewer::ShowBoardBubbles() {
  // Each label names the picture its bubble shows.
  auto label = [this](size_t i, const MindBubble& b) {
    eng::TextRenderer* t = i < bubbleLabels.size() ? bubbleLabels[i].Get() : nullptr;
    const eng::SpriteRenderer* icon = b.iconPlaceholder.Get();
    if (t) t->text = icon ? FileStem(icon->sprite) : "(no icon)";
  };
  for (size_t i = 0; i < stateBubbles.size(); ++i) {
    if (MindBubble* b = stateBubbles[i].Get()) {
      b->Show(static_cast<MindBubbleState>(i), kForever);
      label(i, *b);
    }
  }
  for (size_t i = 0; i < emojiBubbles.size(); ++i) {
    if (MindBubble* b = emojiBubbles[i].Get()) {
      b->ShowEmoji(static_cast<MindBubbleEmoji>(i), kForever);
      // Emoji labels follow the state labels: with 5 state bubbles, the first emoji uses label 5.
      label(stateBubbles.size() + i, *b);
    }
  }
}

void AnimalViewer::ShowBubbles(bool show) {
  showingBubbles = show;
  if (eng::Camera* c = camera.Get()) {
    eng::Vec3 p = c->transform().localPosition();
    p.x = show ? boardX : animalsX;
    c->transform().SetLocalPosition(p);
  }
  if (eng::GameObject* g = animalControls.Get()) g->SetActive(!show);
  // The button names the view it leads to, not the one showing.
  if (eng::Text* t = bubblesButtonLabel.Get()) t->text = show ? "Animals" : "Bubbles";
}

void AnimalViewer::NextAnimation(int step) {
  animation_ = Wrap(animation_ + step, static_cast<int>(animations_.size()));
  Replay();
}

void AnimalViewer::NextSkin(int step) {
  // The extra place is the default skin: a step forward from 18 (unicat) wraps to 0, and a step
  // back from 0 gives 18.
  skin_ = Wrap(skin_ + step, kAnimalSkinCount + 1);
  if (eng::SkeletonAnimation* s = skeleton.Get(); s && s->valid()) {
    s->skeleton()->SetSkin(skin_ == 0 ? std::string_view("default") : AnimalSkinName(skin_ - 1));
    s->skeleton()->SetSlotsToSetupPose();
  }
  Replay();
}

void AnimalViewer::ToggleLoop() {
  if (AnimationPreview* p = preview.Get()) p->loop = !p->loop;
  Replay();
}

void AnimalViewer::ChangeSpeed(float factor) {
  // Repeated doubling from 1 gives 2, 4, 8 and then stays at 8; repeated halving stops at 0.125.
  if (AnimationPreview* p = preview.Get()) p->timeScale = std::clamp(p->timeScale * factor, 0.125f, 8.0f);
  Show();
  // Once Replay() has matched the preview's copies, up() only sets the track's speed, so the
  // animation carries on without restarting.
  if (AnimationPreview* p = preview.Get()) p->up();
}

void AnimalViewer::Replay() {
  AnimationPreview* p = preview.Get();
  if (p && !animations_.empty()) {
    p->refAni = animations_[animation_];
    p->replay();
    // Marks this animation and loop choice as already played. Otherwise up() would see a
    // difference and replay a second time instead of only applying the speed.
    p->copyAni = p->refAni;
    p->loopCopy = p->loop;
    p->up();
  }
  Show();
}

void AnimalViewer::Show() {
  const AnimationPreview* p = preview.Get();
  if (eng::Text* t = animationLabel.Get())
    t->text = animations_.empty() ? "no animations" : animations_[animation_] + (p && p->loop ? " (loop)" : " (once)");
  if (eng::Text* t = skinLabel.Get()) t->text = skin_ == 0 ? "default" : std::string(AnimalSkinName(skin_ - 1));
  if (eng::Text* t = speedLabel.Get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "speed x%.3g", p ? p->timeScale : 1.0f);
    t->text = buf;
  }
}

}  // namespace Pelkin
