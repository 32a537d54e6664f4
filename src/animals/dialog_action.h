#pragma once
// What a partner does with its turn in a short conversation: a gesture, or a gesture with an emoji.
namespace Pelkin {

enum class DialogAction { Animation = 0, Emoji = 1 };

}  // namespace Pelkin
