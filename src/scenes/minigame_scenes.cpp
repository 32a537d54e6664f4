// The jumper and basketball scenes until their games are built: each is already a mini-game on
// the shell (fade in, its coin bar, leaving through the fade and the interstitial), showing its
// title and a way back to the room.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/scenes.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/minigame_frame.h"
#include "src/ui/back_key_click.h"

namespace Pelkin {

void BuildMiniGameScene(int scene, const char* title) {
  MinigameFrame f = BuildMinigameFrame("MinigameController", eng::Color::Hex(0xcdeefd));
  // The music object came along from the room; the jumper and basketball have tracks of their own.
  if (MusicController* music = MusicController::instance) {
    if (scene == static_cast<int>(Scenes::Jumper)) music->PlayJumperSoundtrack();
    if (scene == static_cast<int>(Scenes::Basketball)) music->PlayBasketballSoundtrack();
  }
  // Basketball arrives without a fade-in.
  if (scene == static_cast<int>(Scenes::Basketball)) f.shell->fade = 0;
  AddMinigameCoinsBar(f);
  eng::ui::CreateImage(f.canvas, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 0}, {900, 560})->raycastTarget = false;
  eng::ui::CreateText(f.canvas, "Title", title, MinigameTextStyle(72), {0.5f, 0.5f}, {0, -60}, {800, 120})
      ->raycastTarget = false;
  eng::ui::CreateText(f.canvas, "Subtitle", "Coming soon", MinigameTextStyle(40), {0.5f, 0.5f}, {0, 40}, {800, 80})
      ->raycastTarget = false;
  eng::Button* back = MinigameButton(f.canvas, "BackButton", "art/ui/button_back.svg", {0, 0}, {100, 100}, 140);
  eng::Ref<MinigameShell> shell = f.shell;
  back->onClick.AddListener([shell] {
    SoundController::Play(Sounds::ButtonExit);
    if (MinigameShell* s = shell.Get()) s->Leave();
  });
  back->gameObject().AddComponent<BackKeyClick>();
}

}  // namespace Pelkin
