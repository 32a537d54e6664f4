#pragma once
// The authored scenes of the game (intro, room, mini-games) and the templates they create.

#include <string>

#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class CoinsBar;
class World;

// Scene tags of the colliders through which care items find animals: a grown animal's tap
// circle and an egg's or newborn's.
inline constexpr const char* kAnimalTouchTag = "AnimalTouch";
inline constexpr const char* kAnimalBabyTag = "AnimalBaby";

// Registers every scene by its number and every template by name (idempotent).
void RegisterGameScenes();

// Builders, one per scene (each in its own file).
void BuildIntroScene();
void BuildRoomScene();
void BuildBasketballScene();
void BuildDrawingScene();
void BuildPostcardScene();
void BuildJumperScene();
// The room's games list panel under `game`, with its badge on `gamesButton`.
void BuildGamesList(World& world, eng::GameObject* game, eng::GameObject* gamesButton);
void BuildViewerScene();
void RegisterAnimalTemplates();
void RegisterPopupTemplates();
// The twelve beds, "Bed0" to "Bed11".
void RegisterBedTemplates();
// The matching machine "MatchingMachine"; the room's combination table and scheme popup.
void RegisterMachineTemplates();
void BuildMachineRoomPieces(World& world, eng::GameObject* canvas);
// The toys that animals ride, "Toy" + the toy's name.
void RegisterToyTemplates();
// The loose toys: "ToyBall", "ToyOwl", "ToyBox".
void RegisterLooseToyTemplates();
// The instruments: "ToyXylophone", "ToyDrums".
void RegisterInstrumentTemplates();
// The ball pit and its balls: "ToyBallPit", "BallPitBall".
void RegisterBallPitTemplates();
// The room cannon: "ToyCannon".
void RegisterCannonTemplates();
// The flying coin, the gift box and the trash pieces ("Trash" + type).
void RegisterCoinTemplates();
// A coin balance bar (its picture, the coin icon where flying coins land, the count, the "not
// enough" flash and pulse) named "CoinsBar" under `parent`, at `pos` from `anchor`.
CoinsBar* CreateCoinsBar(eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos);
int TrashTemplateCount();
std::string TrashTemplateName(int type);
// The food box, the milk bottle and the speaker on the room's in-game view `view`.
void BuildCareItems(World& world, eng::GameObject* view);
// The shop panel under `canvas` (hidden) and its button, with the new-item badge, on `buttons`.
void BuildShop(World& world, eng::GameObject* canvas, eng::GameObject* buttons);
// The room's passive decor: the shelf of items gifts reveal, the paintings and the wall decorations.
void BuildRoomDecor(World& world);

}  // namespace Pelkin
