#pragma once
// How a conversation runs: Short, both partners talk at once for one turn each; Long, they take
// turns, one speaking while the other listens.
namespace Pelkin {

enum class DialogType { Short = 0, Long = 1 };

}  // namespace Pelkin
