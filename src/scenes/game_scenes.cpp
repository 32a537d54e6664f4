/*
 * Fills the engine's tables at start-up: each scene number is tied to a name, a builder function
 * and a list of art to preload, and the template functions then add their objects by name. Nothing
 * is built here; the lambdas run a builder only when they are called. The room is the one scene
 * with a preload list, and the others pass an empty one.
 */
#include "src/scenes/game_scenes.h"

#include "engine/core/scene_manager.h"
#include "src/core/world/scenes.h"

namespace Pelkin {
namespace {
// Everything the room draws on its first frame; preloaded while the intro plays.
const std::vector<std::string> kRoomPreload = {
    "art/ui/menu_background.svg", "art/ui/title_logo.svg",   "art/ui/button_play.svg",  "art/ui/button_round.svg",
    "art/ui/icon_music_on.svg",   "art/ui/icon_music_off.svg", "art/ui/icon_sfx_on.svg",  "art/ui/icon_sfx_off.svg",
    "art/ui/tickbox_off.svg",     "art/ui/tickbox_on.svg",   "art/ui/icon_about.svg",   "art/ui/icon_featured.svg",
    "art/ui/icon_video.svg",      "art/ui/button_back.svg",  "art/ui/panel_ad_placeholder.svg",
    "art/room/floor.svg",         "art/room/back_wall.svg",  "art/animals/egg_cat.svg",
    "art/animals/shadow.svg",     "art/eggs/cat.svg",        "art/care/timer_box.svg",
};
}  // namespace

// Call it after main has begun: kRoomPreload is filled during static initialisation, and its order
// relative to other files is not fixed. The lambdas exist to drop the Scene argument, which the
// builders do not take.
void RegisterGameScenes() {
  using eng::SceneDef;
  eng::SceneManager::Register({static_cast<int>(Scenes::PelkinIntro), "PelkinIntro", [](eng::Scene&) { BuildIntroScene(); }, {}});
  eng::SceneManager::Register({static_cast<int>(Scenes::Game), "Game", [](eng::Scene&) { BuildRoomScene(); }, kRoomPreload});
  eng::SceneManager::Register({static_cast<int>(Scenes::Basketball), "Basketball", [](eng::Scene&) { BuildBasketballScene(); }, {}});
  eng::SceneManager::Register({static_cast<int>(Scenes::Jumper), "Jumper", [](eng::Scene&) { BuildJumperScene(); }, {}});
  eng::SceneManager::Register({static_cast<int>(Scenes::Drawing), "Drawing", [](eng::Scene&) { BuildDrawingScene(); }, {}});
  eng::SceneManager::Register({static_cast<int>(Scenes::PostCard), "PostCard", [](eng::Scene&) { BuildPostcardScene(); }, {}});
  eng::SceneManager::Register({static_cast<int>(Scenes::Viewer), "Viewer", [](eng::Scene&) { BuildViewerScene(); }, {}});
  // Each function registers its own names, for example "ToyXylophone" and "ToyDrums" from
  // RegisterInstrumentTemplates.
  RegisterAnimalTemplates();
  RegisterPopupTemplates();
  RegisterCoinTemplates();
  RegisterBedTemplates();
  RegisterMachineTemplates();
  RegisterToyTemplates();
  RegisterLooseToyTemplates();
  RegisterInstrumentTemplates();
  RegisterBallPitTemplates();
  RegisterCannonTemplates();
}

}  // namespace Pelkin
