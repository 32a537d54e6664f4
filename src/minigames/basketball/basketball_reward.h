#pragma once
// The reward hanging under a basket (its first child, named "reward"): a coin or a gift picture and
// the coins the level pays when an animal that passed the ring touches it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/minigames/basketball/level_data.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class BasketballReward : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballReward"; }
  void DescribeFields(eng::FieldSink& out) const override;

  int coinValue = 0;
  RewardType rewardType = RewardType::Coin;
  std::string coinSprite = "art/basketball/reward_coin.svg";
  std::string giftSprite = "art/basketball/reward_gift.svg";
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  void InitReward(const LevelData& level);
  void Show();
  void Hide();
  void SetImage(const std::string& sprite);
};

}  // namespace Pelkin
