#pragma once
// Scene numbers and the mini-games of the games list, with their stored names.
#include <string_view>

namespace Pelkin {

enum class Scenes { PelkinIntro = 0, Game = 1, Jumper = 2, Drawing = 3, Basketball = 4, PostCard = 5,
                    Viewer = 6 /* the animal viewer for art and animation work (--viewer) */ };

enum class GamesList { Jumper = 0, Drawing = 1, Basketball = 2, Postcard = 3 };

constexpr std::string_view GamesListName(GamesList g) {
  switch (g) {
    case GamesList::Jumper: return "Jumper";
    case GamesList::Drawing: return "Drawing";
    case GamesList::Basketball: return "Basketball";
    case GamesList::Postcard: return "Postcard";
  }
  return "";
}

}  // namespace Pelkin
