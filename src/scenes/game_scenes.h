#pragma once
// The authored scenes of the game (intro, room, mini-games) and the templates they create.

namespace Pelkin {

// Registers every scene by its number and every template by name (idempotent).
void RegisterGameScenes();

// Builders, one per scene (each in its own file).
void BuildIntroScene();
void BuildRoomScene();
void BuildMiniGameScene(int scene, const char* title);
void BuildViewerScene();
void RegisterAnimalTemplates();
void RegisterPopupTemplates();

}  // namespace Pelkin
