/*
 * Holds the loaded scene back until the progress bar reports that it is done. Update waits for the
 * animator to leave the named state, then calls ShowLoader once, which runs LoadMapStep as a
 * routine. That routine sets the target in progressValue, Update eases the bar towards it, and the
 * bar's onDone releases the scene.
 */
#include "src/core/scenes/loader.h"

#include "engine/anim/keyframe_animator.h"
#include "engine/core/math.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/progress_bar.h"

namespace Pelkin {

void Loader::DescribeFields(eng::FieldSink& out) const {
  out.Add("progressValue", progressValue);
  out.Add("timer", timer);
  out.Add("shown", shown_);
  out.Add("loading", asyncOperation != nullptr);
  if (auto* bar = progressBar.Get()) out.Add("barValue", bar->value());
}

void Loader::Awake() {
  if (auto* bar = progressBar.Get()) {
    bar->Refresh();
    bar->SetValue(progressValue);
  }
  if (auto* holder = progressBarHolder.Get()) holder->SetActive(false);
}

void Loader::Update() {
  auto* anim = animator.Get();
  if (anim && !anim->IsInState(animName) && !shown_) ShowLoader();
  if (asyncOperation) {
    timer += eng::Time::deltaTime;
    // The timer is the blend weight: LoadMapStep zeroes it below 0.9 progress, which keeps the
    // steps small, and afterwards it grows. A bar at 0.5 with target 1 and timer 0.1 moves to
    // 0.55.
    if (auto* bar = progressBar.Get()) bar->SetValue(eng::Lerp(bar->value(), progressValue, timer));
  }
}

void Loader::ShowLoader() {
  shown_ = true;
  if (auto* holder = progressBarHolder.Get()) holder->SetActive(true);
  if (auto* bar = progressBar.Get()) {
    bar->SetValue(progressValue);
    bar->onValueChanged.AddListener([](float) {});
    bar->onDone.AddListener([this] { OnProgressBarDone(); });
  }
  loadStep_ = 0;
  StartRoutine([this] { return LoadMapStep(); });
}

bool Loader::LoadMapStep() {
  if (loadStep_ == 0) {  // wait one frame
    loadStep_ = 1;
    return true;
  }
  if (loadStep_ == 1) {
    asyncOperation = eng::SceneManager::LoadSceneAsync(static_cast<int>(sceneToLoad));
    asyncOperation->allowSceneActivation = false;
    loadStep_ = 2;
  }
  if (asyncOperation->isDone) return false;
  // Progress of 0.9 counts as fully loaded, so 0.45 becomes 0.5.
  progressValue = eng::Clamp01(asyncOperation->progress / 0.9f);
  if (asyncOperation->progress < 0.9f) timer = 0;
  else progressValue = 1;
  return true;
}

void Loader::OnProgressBarDone() {
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace Pelkin
