#pragma once
// The parts the toy templates are built from: pictures, the touch and drop area, and the 3D body
// animals walk into. One place for the wiring every toy shares (which component points at which).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider_2d.h"
#include "src/input/collideable.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"

namespace Pelkin {

class ToyBase;

// Depth offsets from a toy's main picture: the rider just in front of it, front pieces in front of
// the rider.
inline constexpr float kToySeatZ = -0.005f, kToyFrontZ = -0.01f;

// A box by its width and height and the height of its middle, in the object's local units.
struct ToyBox {
  float width, height, y;
};

// A picture `size` world units big whose `pivot` (0..1, (0, 0) bottom left) sits at `at`.
eng::GameObject* ToyPicture(eng::GameObject* parent, const char* name, const std::string& art, eng::Vec2 size,
                            eng::Vec3 at, eng::Vec2 pivot = {0.5f, 0});

// A trigger box on `o` (a finger, drop or aim area).
eng::BoxCollider2D* ToyArea(eng::GameObject* o, eng::Vec2 size, eng::Vec2 offset);

// The 3D box animals walk into, forwarding its contacts to `toy`.
eng::GameObject* ToyBody(ToyBase* toy, eng::GameObject* root, const char* name, ToyBox body, float x = 0);

// A toy's finger and drop area on `o`: the trigger box, its Touchable (of type Toy), its Collideable
// and the HoverFeedback that makes the toy swell under a finger.
template <class T>
eng::BoxCollider2D* ToyTouchArea(T* toy, eng::GameObject* o, ToyBox touch) {
  eng::BoxCollider2D* area = ToyArea(o, {touch.width, touch.height}, {0, touch.y});
  auto* touchable = o->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Toy;
  touchable->handler = toy;
  touchable->myCollider = area;
  auto* collideable = o->AddComponent<Collideable>();
  collideable->myCollider = area;
  collideable->toy = toy;
  toy->hoverFeedback = o->AddComponent<HoverFeedback>();
  toy->touchArea = area;
  return area;
}

}  // namespace Pelkin
