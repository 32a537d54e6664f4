#pragma once
// What a care item (food box, milk bottle, speaker) is doing: resting, gliding home, following a
// finger, or (food box) waiting at home while its animal eats.
namespace Pelkin {

enum class ItemState { None = 0, Returning = 1, Dragging = 2, Hidden = 3 };

}  // namespace Pelkin
