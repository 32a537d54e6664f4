#pragma once
// Reports the frame rate to analytics as "FPS" events: once after 1 minute and once after 5 minutes
// of running (average since start), and at every other whole minute the average of that minute,
// but only when the analytics client has been quiet for kQuietSeconds. Averages are rounded to a
// whole number of frames per second, halves to the even neighbour. Ticked by the root component.
namespace Pelkin {

class FrameRateTracker {
 public:
  static constexpr double kQuietSeconds = 300;

  // One frame of dt seconds.
  void Tick(float dt);

  // Whole minutes completed so far.
  int minutes() const { return minutes_; }

  static int RoundHalfEven(double x);

 private:
  double time_ = 0;            // seconds since start
  long long frames_ = 0;       // frames since start
  double minuteStart_ = 0;     // time at the start of the current minute
  long long minuteFrames_ = 0; // frames in the current minute
  int minutes_ = 0;
};

}  // namespace Pelkin
