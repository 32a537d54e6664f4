/*
 * Phases of a basketball run; the last three are its endings.
 */
#pragma once
namespace Pelkin {

enum class BasketballGameState { Init = 0, Intro = 1, Gameplay = 2, LevelTransition = 3, Win = 4, Lose = 5, Exit = 6 };

}  // namespace Pelkin
