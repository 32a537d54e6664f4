#pragma once
// The reference screen every layout and camera is authored for. The window shows it letterboxed;
// headless runs and screenshots use it as is.

namespace eng {

struct Screen {
  static constexpr float kWidth = 1920;
  static constexpr float kHeight = 1080;
};

}  // namespace eng
