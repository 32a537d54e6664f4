#pragma once
// Advertisement placements of the partner layer, by the partner's placement numbers.
namespace Pelkin {

enum class MyAdID : int {
  // Interstitials.
  PlayPressed = 118,
  LeavingRoom = 166,
  EggHatched = 169,
  // Rewarded videos.
  PostcardCoins = 50,
  BonusCoins = 53,
  CowEgg = 55,
  ElephantEgg = 56,
  HorseEgg = 57,
};

inline int ToInt(MyAdID id) { return static_cast<int>(id); }

}  // namespace Pelkin
