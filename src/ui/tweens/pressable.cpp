/*
 * Fits buttons and toggles with a press animation and an invisible child that catches the touches.
 * MakePressable prepares one object, and MakeAllPressable walks a tree and calls it for each
 * match. The parts meet at run time, when the child's trigger looks up through its parents for the
 * UIAnimatedButton added here.
 */
#include "src/ui/tweens/pressable.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "src/ui/tweens/ui_animated_button.h"
#include "src/ui/tweens/ui_animated_button_event_trigger.h"

namespace Pelkin {

void MakePressable(eng::GameObject& button) {
  auto* animated = button.AddComponent<UIAnimatedButton>();
  // The amplitude is negative, so the gain shrinks the button: at a curve value of 1, a scale of 1
  // becomes 0.88.
  animated->amplitude = kPressSquash;
  eng::Image* face = eng::ui::CreateImage(&button, "Press", "", {0.5f, 0.5f}, {0, 0}, {0, 0});
  eng::RectTransform::Of(face->gameObject())->Stretch();
  // Alpha 0 hides the image, while raycastTarget still lets it receive the pointer.
  face->color = eng::Color(1, 1, 1, 0);
  face->raycastTarget = true;
  face->gameObject().AddComponent<UIAnimatedButtonEventTrigger>();
}

void MakeAllPressable(eng::GameObject& root) {
  // Collected first: making one pressable adds a child to it.
  std::vector<eng::GameObject*> found;
  // A lambda cannot call itself by name, so it is handed itself as `self`.
  auto walk = [&found](auto& self, eng::GameObject& o) -> void {
    // One test for both types, so an object carrying a Button and a Toggle is collected once.
    if (o.GetComponent<eng::Button>() || o.GetComponent<eng::Toggle>()) found.push_back(&o);
    for (const auto& c : o.children()) self(self, *c);
  };
  walk(walk, root);
  for (eng::GameObject* o : found) MakePressable(*o);
}

}  // namespace Pelkin
