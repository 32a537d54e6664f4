#pragma once
// One tracked finger, shared by reference between the InputManager and every object it was handed
// to. Receivers read positions and the phase from it on later frames and never read the engine's
// touch list themselves. A record lives from its finger's Began frame until one frame after it
// ended; holders must treat a record whose phase is Ended or Canceled as finished.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/input.h"

namespace eng {
class Camera;
}

namespace Pelkin {

enum class TouchGesture { None = 0, Swipe = 1 };

class PelkTouch {
 public:
  // Copies the engine touch, converts it with `camera` and records the start position and time.
  PelkTouch(const eng::Touch& touch, eng::Camera* camera);

  eng::Touch touch;                 // latest engine data for this finger
  eng::Ref<eng::Camera> camSpace;   // converts screen positions to the world
  eng::Vec3 pos;                    // world point under the finger (z = 0 plane of the camera)
  eng::Vec3 screenPos;              // (screen x, screen y, 0), reference pixels
  eng::Vec3 startPos;               // pos when the record was made
  bool active = true;               // false from the frame after the finger ended
  TouchGesture gesture = TouchGesture::None;
  float startTime = 0;              // engine time at creation, seconds
  float swipeDistanceThreshold = 0.2f;  // world units
  bool swipeTested = false;
  eng::Vec3 prevPos, currentPos;    // screen positions at the previous and this update
  eng::Vec2 swipeDirection;         // unit, against the finger's movement, at the swipe test
  float swipeDistance = 0;          // world units in the x-y plane, at the swipe test

  // The phase is Ended or Canceled: the finger is gone.
  bool finished() const;
  // Refreshes the positions and, once, 50 ms after the start, makes the swipe test.
  void updatePos();

 private:
  bool started_ = false;  // the constructor has recorded the start
};

using PelkTouchPtr = std::shared_ptr<PelkTouch>;

}  // namespace Pelkin
