/*
 * Whether a bubble should show; its scale follows this gradually.
 */
#pragma once
namespace Pelkin {

enum class MindBubbleDisplayState { Hide = 0, Show = 1 };

}  // namespace Pelkin
