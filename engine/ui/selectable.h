#pragma once
// Base of controls that react to touches (Button, Toggle). A Selectable takes presses only while
// interactable: its own flag, live, and every enclosing CanvasGroup interactable. It tints its
// target graphic by state before each frame is drawn: disabled when not interactable, pressed
// while a finger that pressed it is held, normal otherwise.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class Selectable : public Component, public PointerHandler {
 public:
  void DescribeFields(FieldSink& out) const override;
  void Awake() override;
  void OnDisable() override;
  void OnBeforeRender() override;

  bool interactable = true;
  // Graphic tinted by state; the Graphic on this object when left empty.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  // A finger that went down on this control while it was interactable is still held.
  bool isPressed() const { return !pressedFingers_.empty(); }
  // Applies the state tint to the target graphic now (also done before every frame is drawn).
  void ApplyTint();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  std::vector<int> pressedFingers_;
};

}  // namespace eng
