#include "src/minigames/basketball/basketball_reward.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Pelkin {

void BasketballReward::DescribeFields(eng::FieldSink& out) const {
  out.Add("coinValue", coinValue);
  out.Add("rewardType", static_cast<int>(rewardType));
}

void BasketballReward::InitReward(const LevelData& level) {
  coinValue = level.coinValue;
  rewardType = static_cast<RewardType>(level.rewardType);
  SetImage(rewardType == RewardType::Gift ? giftSprite : coinSprite);
}

// Hidden, its trigger leaves the physics world with it: a second animal cannot score it again.
void BasketballReward::Show() { gameObject().SetActive(true); }
void BasketballReward::Hide() { gameObject().SetActive(false); }

void BasketballReward::SetImage(const std::string& sprite) {
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = sprite;
}

}  // namespace Pelkin
