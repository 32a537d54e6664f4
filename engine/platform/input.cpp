#include "engine/platform/input.h"

#include <algorithm>

namespace eng {
namespace {
enum class EventType { Down, Move, Up, Cancel };
struct Event {
  EventType type;
  int finger;
  Vec2 pos;
};
struct State {
  std::vector<Event> queue;
  std::vector<Touch> touches;
  std::vector<WheelScroll> scrollQueue, scrolls;
  bool back = false, backQueued = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Input::QueueDown(int f, Vec2 p) { S().queue.push_back({EventType::Down, f, p}); }
void Input::QueueMove(int f, Vec2 p) { S().queue.push_back({EventType::Move, f, p}); }
void Input::QueueUp(int f, Vec2 p) { S().queue.push_back({EventType::Up, f, p}); }
void Input::QueueCancel(int f) { S().queue.push_back({EventType::Cancel, f, {}}); }
void Input::QueueCancelAll() {
  for (const Touch& t : S().touches) QueueCancel(t.fingerId);
}
// A flag, not a queue: several presses before one Update count as a single press.
void Input::QueueKey(Key) { S().backQueued = true; }
void Input::QueueScroll(Vec2 screen, Vec2 notches) {
  if (notches.x != 0 || notches.y != 0) S().scrollQueue.push_back({screen, notches});
}

void Input::Update() {
  auto& s = S();
  s.back = s.backQueued;
  s.backQueued = false;
  s.scrolls.swap(s.scrollQueue);
  s.scrollQueue.clear();
  // Touches that ended last frame leave the list.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.deltaPosition = {0, 0};
    t.phase = TouchPhase::Stationary;
  }
  std::vector<Event> deferred;
  for (const Event& e : s.queue) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    Touch* t = it == s.touches.end() ? nullptr : &*it;
    bool fingerDeferred = std::any_of(deferred.begin(), deferred.end(), [&](const Event& d) { return d.finger == e.finger; });
    // A finger that began this frame keeps Began at the point it pressed: its moves and its end
    // (and what follows) are seen next frame, so whatever is hit where it came down takes it even
    // when the finger already slid on before the frame ran (a slow frame, a quick drag).
    // A finger that ended this frame stays ended; a new press of it is seen next frame.
    const bool beganNow = t && t->phase == TouchPhase::Began;
    const bool endedNow = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    if (fingerDeferred || beganNow || endedNow) {
      deferred.push_back(e);
      continue;
    }
    switch (e.type) {
      case EventType::Down:
        if (t) {  // a second down without an up: treat as a move of the same finger
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          t->phase = TouchPhase::Moved;
        } else if (static_cast<int>(s.touches.size()) < kMaxFingers && e.finger >= 0) {
          s.touches.push_back({e.finger, e.pos, {0, 0}, TouchPhase::Began});
        }
        break;
      case EventType::Move:
        if (t) {
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          t->phase = TouchPhase::Moved;
        }
        break;
      case EventType::Up:
        if (t) {
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          t->phase = TouchPhase::Ended;
        }
        break;
      case EventType::Cancel:
        if (t) t->phase = TouchPhase::Canceled;
        break;
    }
  }
  s.queue.swap(deferred);
}

const std::vector<Touch>& Input::touches() { return S().touches; }

// The pointer goes into the touch vector, so don't keep it past the next Update or Reset.
const Touch* Input::Find(int finger) {
  for (const Touch& t : S().touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool Input::KeyPressed(Key) { return S().back; }

const std::vector<WheelScroll>& Input::scrolls() { return S().scrolls; }

void Input::Reset() {
  auto& s = S();
  s.queue.clear();
  s.touches.clear();
  s.scrollQueue.clear();
  s.scrolls.clear();
  s.back = s.backQueued = false;
}

}  // namespace eng
