#pragma once
// The one random source of the process. Seeded from the clock at start unless a seed is given,
// so headless runs with --seed are repeatable.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform real in [a, b]; either end may come up.
  static float Range(float a, float b);
  // Uniform integer from a to b, both included (a <= b; swapped otherwise).
  static int RangeInt(int a, int b);
  // Uniform in [0, 1).
  static double Value01();
  static std::mt19937_64& Engine();
};

}  // namespace eng
