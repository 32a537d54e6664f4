/*
 * Accumulates frame times and counts, and reports an average to GoogleAnalytics when the
 * whole-minute number rises. Tick keeps totals since the start for the two one-time reports, and
 * separate totals since the last minute change for the others.
 */
#include "src/services/analytics/frame_rate_tracker.h"

#include <climits>
#include <cmath>
#include <string>

#include "src/services/analytics/google_analytics.h"

namespace Pelkin {

int FrameRateTracker::RoundHalfEven(double x) {
  // Casting NaN or an out-of-range double to int is undefined, so NaN and infinities give 0 and
  // large values are clamped first.
  if (!std::isfinite(x)) return 0;
  if (x >= INT_MAX) return INT_MAX;
  if (x <= INT_MIN) return INT_MIN;
  const double f = std::floor(x), frac = x - f;
  // On an exact half, fmod tells whether the floor is even: 2.5 gives 2 and 3.5 gives 4.
  const double r = frac > 0.5 ? f + 1 : frac < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
  return static_cast<int>(r);
}

void FrameRateTracker::Tick(float dt) {
  time_ += dt;
  ++frames_;
  ++minuteFrames_;
  const int minute = static_cast<int>(time_ / 60.0);
  if (minute <= minutes_) return;
  const int previous = minutes_;
  minutes_ = minute;
  // minute is at least 1 here, so time_ is at least 60 and cannot be a zero divisor.
  const int average = RoundHalfEven(static_cast<double>(frames_) / time_);
  // The one-time reports are not lost to a frame that spans several minutes.
  const bool first = previous < 1 && minute >= 1, fifth = previous < 5 && minute >= 5;
  if (first) GoogleAnalytics::TrackEvent("FPS", "", "After 1 min", average);
  if (fifth) GoogleAnalytics::TrackEvent("FPS", "", "After 5 min", average);
  if (!first && !fifth && GoogleAnalytics::time_from_last_call >= kQuietSeconds) {
    // A minute ends on the first frame past the mark, so the measured span is used instead of 60.
    const double span = time_ - minuteStart_;
    GoogleAnalytics::TrackEvent("FPS", "", "Minute " + std::to_string(minute),
                                RoundHalfEven(static_cast<double>(minuteFrames_) / span));
  }
  minuteStart_ = time_;
  minuteFrames_ = 0;
}

}  // namespace Pelkin
