#pragma once
// Implemented by every component a Touchable hands new fingers to (animals, eggs, items, toys,
// gift boxes, navigation buttons, ...). OnTouch runs once per finger, on the frame it came down;
// the receiver keeps the record and reads it on later frames.
#include "src/input/pelk_touch.h"

namespace Pelkin {

class TouchReceiver {
 public:
  virtual ~TouchReceiver() = default;
  virtual void OnTouch(const PelkTouchPtr& touch) = 0;
};

}  // namespace Pelkin
