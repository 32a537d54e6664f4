#include "engine/platform/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace eng::FrameLoop {
namespace {

using Clock = std::chrono::steady_clock;

struct Loop {
  std::function<void(float)> frame;
  std::function<void()> quit;
  Clock::time_point last;
};

float SecondsSince(Clock::time_point& last, Clock::time_point now) {
  const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
  last = now;
  return dt;
}

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (Engine::QuitRequested()) {
    emscripten_cancel_main_loop();
    loop->quit();
    return;
  }
  loop->frame(SecondsSince(loop->last, Clock::now()));
}
#endif

}  // namespace

int Run(std::function<void(float)> frame, std::function<void()> quit) {
  // The first frame switches to the first scene; it starts with a zero frame time.
  frame(0);
#ifdef __EMSCRIPTEN__
  static Loop loop;  // outlives main(), which the browser unwinds
  loop = Loop{std::move(frame), std::move(quit), Clock::now()};
  // 0 frames a second: the browser's animation frames (the display's rate, paused in hidden tabs).
  emscripten_set_main_loop_arg(&BrowserFrame, &loop, 0, true);
  return 0;  // not reached
#else
  auto last = Clock::now();
  while (!Engine::QuitRequested()) {
    const auto now = Clock::now();
    frame(SecondsSince(last, now));
    const auto budget = std::chrono::duration<double>(1.0 / std::max(1, Time::targetFrameRate));
    const auto spent = Clock::now() - now;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  quit();
  return 0;
#endif
}

}  // namespace eng::FrameLoop
