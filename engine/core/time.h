#pragma once
// Frame time, owned by the engine loop; everything else only reads it.
#include <cstdint>

namespace eng {

struct Time {
  static inline float deltaTime = 0;          // seconds of the current frame
  static inline double time = 0;              // seconds since start, sum of frame times
  static inline int64_t frameCount = 0;       // frames completed before the current one
  static inline float fixedDeltaTime = 0.02f; // seconds per physics step
  static inline int targetFrameRate = 60;     // pacing target of the windowed loop
  // True while the fixed-step phase runs; deltaTime then reads fixedDeltaTime.
  static inline bool inFixedStep = false;
};

}  // namespace eng
