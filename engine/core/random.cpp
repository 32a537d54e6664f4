/*
 * Draws every value from one shared engine, so a seed repeats the results only while the calls
 * come in the same order.
 */
#include "engine/core/random.h"

#include <chrono>
#include <utility>

namespace eng {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

double Random::Value01() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }

float Random::Range(float a, float b) {
  // 2^24 + 1 evenly spaced steps so that b itself can be drawn.
  constexpr uint32_t kSteps = 1u << 24;
  // Both bounds are inclusive, and integers up to 2^24 convert to float exactly, so the factor
  // below reaches 1.
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(Engine());
  return a + (b - a) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

int Random::RangeInt(int a, int b) {
  // The distribution requires its lower bound first.
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(Engine());
}

}  // namespace eng
