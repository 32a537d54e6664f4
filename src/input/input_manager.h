#pragma once
// The one reader of the engine's touch list in a scene. For every finger that comes down it decides
// what was touched (a user-interface element with a Touchable, a touchable scene object, or empty
// room, which scrolls the camera), wraps the finger in a PelkTouch, hands it over, and refreshes
// every tracked record each frame until one frame after its finger lifted.
//
// Cancelled fingers (focus lost, window minimised, the device gave up) end like lifted ones: the
// record reads Canceled, receivers treat it as finished, and it leaves the list a frame later.
// So does a finger that lifted while a panel paused input, or that left the engine's list unseen.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"

namespace eng {
class Camera;
class GameObject;
class Collider2D;
}  // namespace eng

namespace Pelkin {

class Touchable;

enum class GameType { MainMap = 0, Basketball = 1, HatDecoration = 2 };

class InputManager : public eng::Component {
 public:
  const char* TypeName() const override { return "InputManager"; }
  void DescribeFields(eng::FieldSink& out) const override;

  GameType gameType = GameType::MainMap;
  eng::Ref<eng::Camera> gameCamera;
  std::vector<PelkTouchPtr> touches;  // tracked records, in order of creation

  void Update() override { ManageTouches(); }
  void ManageTouches();

  // The nearest 2D collider (smallest z) at the world point under a screen point.
  eng::Collider2D* raycast(eng::Vec2 screen) const;
  // The Touchable of the first collider at the point whose object has one.
  Touchable* raycastAll(eng::Vec2 screen) const;
  // Hands the touch to the object's Touchable; false when it has none.
  static bool matchObject(eng::GameObject& obj, const PelkTouchPtr& touch);

 private:
  bool InputPaused() const;
  void Begin(const eng::Touch& t);
  void StartCameraDrag(const PelkTouchPtr& touch) const;
  eng::Vec2 WorldPoint(eng::Vec2 screen) const;
};

}  // namespace Pelkin
