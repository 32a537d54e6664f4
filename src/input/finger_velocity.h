#pragma once
// How fast a finger itself moved over its last moments, for throws: a body pulled after the finger
// lags behind it and catches up at speed, and that catch-up is no throw. A finger held still (a tap)
// throws nothing.
#include <deque>

#include "engine/core/math.h"

namespace Pelkin {

class FingerVelocity {
 public:
  static constexpr double kWindow = 0.1;  // seconds of finger motion a throw is measured over

  void Reset() { samples_.clear(); }
  // Where the finger was (world units) at `time` (seconds, rising).
  void Add(double time, eng::Vec3 point);
  // World units per second over the last kWindow seconds; zero before two samples.
  eng::Vec3 Velocity() const;

 private:
  struct Sample {
    double time;
    eng::Vec3 point;
  };
  std::deque<Sample> samples_;  // oldest first; one sample older than the window is kept
};

}  // namespace Pelkin
