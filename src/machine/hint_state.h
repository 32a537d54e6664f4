/*
 * Plain values for tap hints, their kinds and their manager's state.
 */
#pragma once
namespace Pelkin {

enum class HintState { Disable = 0, Enable = 1, Destroy = 2 };
enum class HintType { HintTapEgg = 0, HintTapGift = 1, HintOther = 2 };
enum class HintManState { None = 0, Show = 1 };

}  // namespace Pelkin
