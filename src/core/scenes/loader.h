#pragma once
// Loads the room scene in the background while the intro plays, shows a progress bar once the
// intro leaves its first state, and lets the room take over when the bar is full.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "src/core/world/scenes.h"

namespace eng {
class KeyframeAnimator;
class ProgressBar;
struct AsyncSceneLoad;
}  // namespace eng

namespace Pelkin {

class Loader : public eng::Component {
 public:
  const char* TypeName() const override { return "Loader"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::GameObject> progressBarHolder;
  eng::Ref<eng::ProgressBar> progressBar;
  Scenes sceneToLoad = Scenes::Game;
  float progressValue = 0;  // 0..1
  float timer = 0;          // seconds since loading completed
  eng::Ref<eng::KeyframeAnimator> animator;
  std::string animName = "owl_full_4";
  std::shared_ptr<eng::AsyncSceneLoad> asyncOperation;

  void OnProgressBarDone();

  void Awake() override;
  void Update() override;

 private:
  void ShowLoader();
  // One step per frame; false when the load is done.
  bool LoadMapStep();
  int loadStep_ = 0;
  bool shown_ = false;
};

}  // namespace Pelkin
