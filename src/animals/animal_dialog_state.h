#pragma once
// Where a conversation between two animals stands.
namespace Pelkin {

enum class AnimalDialogState { Dismissed = 0, InProgress = 1, Completed = 2 };

}  // namespace Pelkin
