#pragma once
namespace Pelkin {

// What a new-item badge announces.
enum class NotificationType { NewShopItem = 0, NewGame = 1 };

// Disabled: hidden and resting; CanBeEnabled: may be shown; Enabled: showing.
enum class NotificationState { Disabled = 0, CanBeEnabled = 1, Enabled = 2 };

}  // namespace Pelkin
