#pragma once
// The engine's touch list. Backends and scripts queue raw pointer events; Update, at the start of
// each frame, turns them into touches with phases. The mouse is finger 0.
//
// Phases: a finger that goes down is Began for its first frame; then Moved (it moved this frame)
// or Stationary; Ended or Canceled for exactly one frame, after which it leaves the list. A touch
// that begins and ends between two frames is still seen as Began, then Ended the frame after; a
// Began touch is where the finger came down, whatever it moved since (the moves come the frame after).
// Canceled fingers (window lost focus, minimised, device cancelled) end the same way: they are
// never kept beyond that one frame.
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen, reference pixels
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back };

// One mouse-wheel movement: where the pointer was and how far the wheel turned, in notches
// (x > 0 to the right, y > 0 away from the user, as SDL reports it).
struct WheelScroll {
  Vec2 position;  // screen, reference pixels
  Vec2 delta;
};

class Input {
 public:
  static void QueueDown(int finger, Vec2 screen);
  static void QueueMove(int finger, Vec2 screen);
  static void QueueUp(int finger, Vec2 screen);
  static void QueueCancel(int finger);
  // Cancels every finger (focus lost, window minimised).
  static void QueueCancelAll();
  static void QueueKey(Key key);
  static void QueueScroll(Vec2 screen, Vec2 notches);

  // Called by the engine at the start of each frame.
  static void Update();

  static const std::vector<Touch>& touches();
  static int touchCount() { return static_cast<int>(touches().size()); }
  static const Touch* Find(int finger);
  static bool KeyPressed(Key key);  // pressed since the previous frame
  // Wheel movements queued since the previous frame, oldest first; empty again next frame.
  static const std::vector<WheelScroll>& scrolls();
  // Fingers beyond this are ignored (more than the device reports).
  static constexpr int kMaxFingers = 10;
  static void Reset();
};

}  // namespace eng
