#pragma once
namespace Pelkin {

// What the matching-hint panel shows: a pair that is grown up (Hint), or one grown partner and the
// missing one as an egg (OptionalHint).
enum class PopupType { Hint = 0, OptionalHint = 1 };

}  // namespace Pelkin
