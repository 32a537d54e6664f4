#include "src/animals/animal_viewer.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/field_sink.h"
#include "engine/ui/text.h"
#include "src/animals/animal_skin.h"
#include "src/animals/animation_preview.h"

namespace Pelkin {
namespace {
int Wrap(int i, int n) { return n <= 0 ? 0 : ((i % n) + n) % n; }
}  // namespace

void AnimalViewer::DescribeFields(eng::FieldSink& out) const {
  out.Add("animation", animations_.empty() ? std::string_view{} : std::string_view(animations_[animation_]));
  out.Add("skin", AnimalSkinName(skin_ - 1));
}

void AnimalViewer::Start() {
  eng::SkeletonAnimation* s = skeleton.Get();
  if (s && s->valid())
    for (const auto& a : s->skeleton()->data().animations) animations_.push_back(a.name);
  NextSkin(0);  // shows the first kind and plays the first animation
}

void AnimalViewer::NextAnimation(int step) {
  animation_ = Wrap(animation_ + step, static_cast<int>(animations_.size()));
  Replay();
}

void AnimalViewer::NextSkin(int step) {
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
  if (AnimationPreview* p = preview.Get()) p->timeScale = std::clamp(p->timeScale * factor, 0.125f, 8.0f);
  Show();
  if (AnimationPreview* p = preview.Get()) p->up();
}

void AnimalViewer::Replay() {
  AnimationPreview* p = preview.Get();
  if (p && !animations_.empty()) {
    p->refAni = animations_[animation_];
    p->replay();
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
