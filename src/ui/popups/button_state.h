/*
 * Names the states of a room button, starting from Neutral.
 */
#pragma once
namespace Pelkin {

enum class ButtonState { Neutral = 0, Clicked = 1, Canceled = 2 };

}  // namespace Pelkin
