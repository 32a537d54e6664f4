#pragma once
// How the child last handled an animal; beds and toys read it when the animal reaches them.

namespace Pelkin {

enum class InteractionTypes { None = 0, StrongSwipe = 1, Drop = 2 };

}  // namespace Pelkin
