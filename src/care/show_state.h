#pragma once
// Whether the milk bottle is offered: waiting out its first-time delay, shown, or withdrawn.
namespace Pelkin {

enum class ShowState { Delay = 0, Show = 1, Hide = 2 };

}  // namespace Pelkin
