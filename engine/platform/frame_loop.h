#pragma once
// The windowed frame loop: calls `frame` with the seconds since the previous frame until the game
// quits, then `quit`. On a desktop it paces itself to Time::targetFrameRate and returns the exit
// status; in the browser the page's animation frames drive it (emscripten_set_main_loop) and this
// never returns: the page keeps running until it is closed.
#include <functional>

namespace eng::FrameLoop {

// A longer gap (window dragged, tab hidden, debugger) counts as one slow frame of this length.
constexpr float kMaxFrameSeconds = 0.1f;

int Run(std::function<void(float dt)> frame, std::function<void()> quit);

}  // namespace eng::FrameLoop
