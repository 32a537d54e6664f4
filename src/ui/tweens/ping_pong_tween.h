#pragma once
// The pulse shared by the ping-pong tweens (LerpScale, LerpColor, LerpPosition). A phase t grows by
// frame time x speed from kRestart; the tweened fraction is PingPong(t, 1): it rises from 0 to 1
// while t goes from 0 to 1 and falls back by t = 2. When t exceeds 2 x duration it restarts at
// kRestart and one pulse is counted. With speed 5 and duration 1 a pulse lasts about 0.4 s.
#include "engine/core/math.h"

namespace Pelkin {

struct PingPongTween {
  static constexpr float kRestart = -0.01f;

  // Advances `timer` by `step`; true (and `counter` + 1) when a pulse completed in this step.
  static bool Advance(float& timer, int& counter, float step, float duration) {
    timer += step;
    if (timer <= 2 * duration) return false;
    timer = kRestart;
    ++counter;
    return true;
  }
  static float Fraction(float timer) { return eng::PingPong(timer, 1); }
  // All pulses done; a count of 0 pulses forever.
  static bool Finished(int counter, int count) { return count != 0 && counter >= count; }
};

}  // namespace Pelkin
