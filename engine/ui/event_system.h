#pragma once
// Turns the touch list into pointer events for the user interface, once per frame (Update).
// For each finger:
//   Began     ray-cast all enabled canvases at the finger (see Canvas::Raycast); the handler object
//             (pointer_handler.h) gets OnPointerEnter and OnPointerDown, the nearest drag handler
//             up from the hit object OnInitializePotentialDrag, and the press is remembered.
//   Moved     enter/exit follow the object under the finger. Once the finger is at least
//             pixelDragThreshold pixels from where it went down and a handler up from the hit
//             object wants drags, the drag starts: OnBeginDrag, then OnDrag on every move; if the
//             drag handler is another object, the pressed one gets OnPointerUp at once.
//   Ended     OnPointerUp to the pressed object, OnPointerClick if the finger is over that same
//             object and did not drag, then OnEndDrag and OnPointerExit.
//   Canceled  as Ended but never a click. A finger that leaves the touch list without ending, or
//             an EventSystem that is disabled, ends its presses the same way: nothing stays held.
// Mouse-wheel movements (Input::scrolls) go, after the fingers, to the scroll handler over the
// pointer (pointer_handler.h), with fingerId -1.
// Only the current EventSystem (the one enabled last) handles input; one per scene is expected.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {

class EventSystem : public Component {
 public:
  const char* TypeName() const override { return "EventSystem"; }
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Distance in reference pixels a finger must move from its press before a drag starts.
  int pixelDragThreshold = 10;
  int dragThreshold() const { return pixelDragThreshold; }
  void SetDragThreshold(int pixels) { pixelDragThreshold = pixels < 0 ? 0 : pixels; }

  static EventSystem* current();

  // The finger is down and its current position is over a raycast target.
  bool IsPointerOverUI(int fingerId) const;
  // The object of the top-most raycast target at a screen point, or null.
  GameObject* RaycastTop(Vec2 screen) const;
  // The handler object a held finger pressed (null if none or not held), and its drag state.
  GameObject* PressedObject(int fingerId) const;
  bool IsDragging(int fingerId) const;

 private:
  struct Press {
    int finger = 0;
    Vec2 pressPosition;
    Vec2 position;
    Ref<GameObject> hit;       // the raycast target's object at the press
    Ref<GameObject> pressed;   // handler object that got OnPointerDown (cleared once it got Up)
    Ref<GameObject> hovered;   // handler object under the finger
    Ref<GameObject> dragTarget;
    bool dragging = false;
  };
  Press* FindPress(int finger);
  const Press* FindPress(int finger) const;
  void Begin(int finger, Vec2 position);
  void Move(int finger, Vec2 position);
  void Finish(int finger, Vec2 position, bool allowClick);
  void Hover(int finger, GameObject* now);
  void Scroll(Vec2 position, Vec2 notches);
  void FinishAll();

  std::vector<Press> presses_;
};

}  // namespace eng
