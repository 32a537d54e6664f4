#pragma once
// Modes of LerpScale (LerpColor uses only Neutral, Lerp and Delay).

namespace Pelkin {

enum class LerpState {
  Neutral = 0,       // idle
  Lerp = 1,          // ping-pong pulses between the start and end values
  Delay = 2,         // waiting before the tween (LerpScale then pulses randomly)
  RandomScale = 3,   // pulses whose end is drawn anew after each pulse
  CustomScale = 4,   // a damped move to a given scale
  ScaleToCurve = 5,  // grows from 0 along an authored curve, once
  LoopToCurve = 6,   // follows an authored curve over and over
};

}  // namespace Pelkin
