#include "src/input/pelk_touch.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace Pelkin {
namespace {
// The swipe test waits this long after the finger came down.
constexpr double kSwipeTestDelay = 0.05;
}  // namespace

PelkTouch::PelkTouch(const eng::Touch& t, eng::Camera* camera) : touch(t), camSpace(camera) {
  updatePos();
  startPos = pos;
  started_ = true;
  startTime = static_cast<float>(eng::Time::time);
}

bool PelkTouch::finished() const {
  return touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
}

void PelkTouch::updatePos() {
  const eng::Vec2 screen = touch.position;
  if (eng::Camera* cam = camSpace.Get()) pos = cam->ScreenToWorld(screen, 0);
  screenPos = currentPos = eng::Vec3(screen, 0);
  // The first call comes from the constructor, before the start is known.
  if (!started_) return;
  if (!swipeTested && eng::Time::time > startTime + kSwipeTestDelay) {
    swipeTested = true;
    const eng::Vec2 moved{pos.x - startPos.x, pos.y - startPos.y};
    swipeDistance = moved.Length();
    if (swipeDistance >= swipeDistanceThreshold) {
      const eng::Vec2 against{prevPos.x - currentPos.x, prevPos.y - currentPos.y};
      const float len = against.Length();
      swipeDirection = len > 0 ? against / len : eng::Vec2{};
      gesture = TouchGesture::Swipe;
    }
  }
  prevPos = screenPos;
}

}  // namespace Pelkin
