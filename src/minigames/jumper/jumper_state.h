#pragma once

namespace Pelkin {

// 3 is not used by this game.
enum class JumperState { GAMEPLAY = 0, WIN = 1, FAILED = 2, GAMEOVER = 4, EXIT = 5 };

}  // namespace Pelkin
