#include "src/scenes/minigame_frame.h"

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
  camObj->transform().localPosition = {0, 0, -10};
  MinigameFrame f;
  f.camera = camObj->AddComponent<eng::Camera>();
  f.camera->backgroundColor = background;
  f.canvas = eng::ui::CreateCanvas("UI", 0);
  eng::ui::CreateImage(f.canvas, "Background", "art/minigames/background.svg", {0.5f, 0.5f}, {0, 0}, {1920, 1080})
      ->raycastTarget = false;
  f.root = eng::GameObject::Create(controllerName);
  f.shell = f.root->AddComponent<MinigameShell>();
  f.shell->canvas = f.canvas;

  eng::GameObject* fadeCanvas = eng::ui::CreateCanvas("FadeCanvas", 100);
  eng::GameObject* fade = eng::ui::CreateFullScreenImage(fadeCanvas, eng::Color::Black());
  fade->name = "imgFade";
  f.shell->fadeImages.emplace_back(fade->GetComponent<eng::Image>());
  return f;
}

void AddMinigameCoinsBar(MinigameFrame& frame, eng::Button** addButton) {
  eng::Image* img =
      eng::ui::CreateImage(frame.canvas, "CoinsBar", "art/ui/coins_bar.svg", {1, 0}, {-300, 80}, {420, 120});
  img->raycastTarget = false;
  eng::GameObject& obj = img->gameObject();
  eng::ui::CreateImage(&obj, "CoinIcon", "art/ui/coin.svg", {0, 0.5f}, {60, 0}, {100, 100})->raycastTarget = false;
  eng::Text* text = eng::ui::CreateText(&obj, "Value", "0", MinigameTextStyle(64), {0.5f, 0.5f}, {50, -2}, {280, 100});
  text->raycastTarget = false;
  auto* bar = obj.AddComponent<CoinsBar>();
  bar->text = text;
  bar->landingOffset = {60 - 210, 0};
  auto* color = obj.AddComponent<LerpColor>();
  color->image = img;
  color->lerpCount = 2;
  bar->lerpColor = color;
  auto* scale = obj.AddComponent<LerpScale>();
  scale->scaleIncrease = 0.15f;
  scale->lerpCount = 2;
  bar->lerpScale = scale;
  frame.shell->coinsBar = bar;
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
