// The mini-game scenes, each a titled screen with a way back to the room until its game is built.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/scenes.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/back_key_click.h"
#include "src/ui/tweens/pressable.h"

namespace Pelkin {

void BuildMiniGameScene(int scene, const char* title) {
  eng::GameObject::Create("SoundController")->AddComponent<SoundController>();
  // The music object came along from the room; the jumper and basketball have tracks of their own.
  if (MusicController* music = MusicController::instance) {
    if (scene == static_cast<int>(Scenes::Jumper)) music->PlayJumperSoundtrack();
    if (scene == static_cast<int>(Scenes::Basketball)) music->PlayBasketballSoundtrack();
  }
  eng::GameObject* camObj = eng::GameObject::Create("Camera");
  camObj->tag = "MainCamera";
  camObj->transform().localPosition = {0, 0, -10};
  camObj->AddComponent<eng::Camera>()->backgroundColor = eng::Color::Hex(0xcdeefd);

  eng::GameObject* canvas = eng::ui::CreateCanvas("UI", 0);
  eng::ui::CreateImage(canvas, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 0}, {900, 560})->raycastTarget = false;
  eng::TextStyle style;
  style.size = 72;
  style.bold = true;
  style.color = eng::Color::Hex(0x5a3a2a);
  eng::ui::CreateText(canvas, "Title", title, style, {0.5f, 0.5f}, {0, -60}, {800, 120})->raycastTarget = false;
  style.size = 40;
  eng::ui::CreateText(canvas, "Subtitle", "Coming soon", style, {0.5f, 0.5f}, {0, 40}, {800, 80})->raycastTarget = false;
  eng::Button* back = eng::ui::CreateButton(canvas, "BackButton", "art/ui/button_back.svg", {0, 0}, {100, 100}, {140, 140});
  back->onClick.AddListener([] {
    SoundController::Play(Sounds::ButtonExit);
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
  });
  MakePressable(back->gameObject());
  back->gameObject().AddComponent<BackKeyClick>();
}

}  // namespace Pelkin
