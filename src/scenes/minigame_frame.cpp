/*
 * Builds the part that mini-game scenes share. BuildMinigameFrame makes the sound controller,
 * camera, canvas, shell and fade layer and returns pointers to the main ones in a MinigameFrame.
 * The scene then adds its own controller to the root and its controls to the canvas.
 * AddMinigameCoinsBar needs such a finished frame, since it draws on the canvas and reports the
 * bar to the shell.
 */
#include "src/scenes/minigame_frame.h"

#include "src/scenes/game_scenes.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/coins_bar.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {

MinigameFrame BuildMinigameFrame(const char* controllerName, eng::Color background) {
  eng::GameObject::Create("SoundController")->AddComponent<SoundController>();
  eng::GameObject* camObj = eng::GameObject::Create("Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({0, 0, -10});
  MinigameFrame f;
  f.camera = camObj->AddComponent<eng::Camera>();
  f.camera->backgroundColor = background;
  f.canvas = eng::ui::CreateCanvas("UI", 0);
  eng::ui::CreateImage(f.canvas, "Background", "art/minigames/background.svg", {0.5f, 0.5f}, {0, 0}, {1920, 1080})
      ->raycastTarget = false;
  f.root = eng::GameObject::Create(controllerName);
  f.shell = f.root->AddComponent<MinigameShell>();
  f.shell->canvas = f.canvas;

  // A canvas of its own with order 100, against 0 for the user interface, so the black covers all
  // the buttons too.
  eng::GameObject* fadeCanvas = eng::ui::CreateCanvas("FadeCanvas", 100);
  eng::GameObject* fade = eng::ui::CreateFullScreenImage(fadeCanvas, eng::Color::Black());
  fade->name = "imgFade";
  // The shell only fades the images in this list, so a further overlay has to be added here as
  // well.
  f.shell->fadeImages.emplace_back(fade->GetComponent<eng::Image>());
  return f;
}

void AddMinigameCoinsBar(MinigameFrame& frame, eng::Button** addButton) {
  CoinsBar* bar = CreateCoinsBar(frame.canvas, {1, 0}, {-300, 80});
  eng::GameObject& obj = bar->gameObject();
  obj.GetComponent<eng::Image>()->raycastTarget = false;
  frame.shell->coinsBar = bar;
  // With a null pointer no button is made at all. The button is a child of the bar, centred on its
  // right edge, and moves with it.
  if (addButton)
    *addButton = MinigameButton(&obj, "AddCoinsButton", "art/minigames/button_add_coins.svg", {1, 0.5f}, {0, 0}, 100);
}

eng::Button* MinigameButton(eng::GameObject* parent, const char* name, const char* sprite, eng::Vec2 anchor,
                            eng::Vec2 pos, float size) {
  eng::Button* b = eng::ui::CreateButton(parent, name, sprite, anchor, pos, {size, size});
  MakePressable(b->gameObject());
  return b;
}

}  // namespace Pelkin
