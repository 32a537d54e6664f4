#pragma once
// Events broadcast through the partner layer's Messager.
namespace Pelkin {

enum class GameEvent { UPDATE = 0, Time = 1, GameStop = 2, GameContinue = 3, CheckPetButton = 4 };

}  // namespace Pelkin
