#pragma once
// How a mind bubble behaves: Feed and GrowUp stay until hidden (GrowUp pulses); AdultFeed and
// Communicate hide themselves after their display time.
namespace Pelkin {

enum class MindBubbleType { Feed = 0, AdultFeed = 1, GrowUp = 2, Communicate = 3 };

}  // namespace Pelkin
