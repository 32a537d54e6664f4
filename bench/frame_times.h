#pragma once
// Wall times of single frames and their percentiles: the figures the benchmarks report.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace bench {

// Runs `frame` once; its wall time in microseconds.
template <class F>
double TimeUs(F&& frame) {
  const auto t0 = std::chrono::steady_clock::now();
  std::forward<F>(frame)();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

class FrameTimes {
 public:
  void Reserve(size_t n) { us_.reserve(n); }
  void Add(double us) {
    us_.push_back(us);
    sorted_ = false;
  }
  template <class F>
  void Time(F&& frame) {
    Add(TimeUs(std::forward<F>(frame)));
  }
  // The time `pct` percent of the frames stay under (the sorted list at size x pct / 100); 0 when
  // nothing was timed.
  double Us(int pct) {
    if (us_.empty()) return 0;
    if (!sorted_) std::sort(us_.begin(), us_.end());
    sorted_ = true;
    return us_[std::min(us_.size() - 1, us_.size() * static_cast<size_t>(pct) / 100)];
  }
  double Ms(int pct) { return Us(pct) / 1000; }

 private:
  std::vector<double> us_;
  bool sorted_ = true;
};

}  // namespace bench
