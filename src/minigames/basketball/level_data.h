#pragma once
// One authored basketball level (assets/minigames/basketball.json, "levelData"), played in list
// order; the enums are stored as their integers.
#include <string>

namespace Pelkin {

enum class RewardType { Coin = 0, Gift = 1 };  // the picture only: the payout is always coinValue
enum class BasketPosition { Top = 0, Middle = 1, Bottom = 2 };
enum class BasketSize { Small = 0, Medium = 1, Large = 2 };
enum class BasketMovement { None = 0, VerticalSlow = 1, VerticalFast = 2, HorizontalSlow = 3, HorizontalFast = 4 };

struct LevelData {
  int level = 0;  // authored number; levels are indexed by list position
  int coinValue = 0;
  int rewardType = 0;
  int basketPosition = 0;  // outside 0..2 the frame keeps the previous level's height
  int basketSize = 2;
  int basketMovement = 0;

  template <class V>
  void Visit(V& v) {
    v.Field("level", level);
    v.Field("coinValue", coinValue);
    v.Field("rewardType", rewardType);
    v.Field("basketPosition", basketPosition);
    v.Field("basketSize", basketSize);
    v.Field("basketMovement", basketMovement);
  }
};

}  // namespace Pelkin
