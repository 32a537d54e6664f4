#pragma once
namespace Pelkin {

// CoolDown is used by the matching-hint panel only.
enum class PopupState { Inactive = 0, BeginShow = 1, BeginHide = 2, Active = 3, CoolDown = 4 };

}  // namespace Pelkin
