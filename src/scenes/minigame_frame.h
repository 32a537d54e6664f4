#pragma once
// The pieces every mini-game scene is built from: its sound controller, camera, canvas, the
// shell with its black fade overlay, and the coin bar of the games that have one.
#include "engine/core/math.h"
#include "engine/render/draw.h"
#include "src/scenes/text_styles.h"

namespace eng {
class GameObject;
class Button;
class Camera;
}  // namespace eng

namespace Pelkin {

class MinigameShell;

struct MinigameFrame {
  eng::GameObject* root = nullptr;    // carries the shell and the game's controller
  eng::GameObject* canvas = nullptr;  // the game's user interface
  MinigameShell* shell = nullptr;
  eng::Camera* camera = nullptr;      // the scene's "Camera", tagged "MainCamera"
};

// Sound controller, camera, background picture, the "UI" canvas, the shell on an object named
// `controllerName`, and the "FadeCanvas/imgFade" overlay (black at first).
MinigameFrame BuildMinigameFrame(const char* controllerName, eng::Color background);
// The shell's coin bar ("CoinsBar") at the top right of the canvas, with its add button when
// `addButton` is set (returned through it).
void AddMinigameCoinsBar(MinigameFrame& frame, eng::Button** addButton = nullptr);
// A round button with the sprite, pressable, named `name`.
eng::Button* MinigameButton(eng::GameObject* parent, const char* name, const char* sprite, eng::Vec2 anchor,
                            eng::Vec2 pos, float size);
// The mini-games' lettering: the game's ink style.
inline eng::TextStyle MinigameTextStyle(float size) { return InkStyle(size); }

}  // namespace Pelkin
