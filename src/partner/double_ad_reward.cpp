/*
 * Hides the offer on either answer; accepting also starts a video whose completion pays the coins.
 */
#include "src/partner/double_ad_reward.h"

#include "engine/core/game_object.h"
#include "src/core/world/world.h"
#include "src/partner/my_ads_manager.h"

namespace Pelkin {

void DoubleAdReward::Watch() {
  eng::Ref<DoubleAdReward> self = this;
  gameObject().SetActive(false);
  MyAdsManager::ShowAVideo(MyAdID::BonusCoins, [self] {
    // The panel may have been destroyed during the video, in which case nothing is paid.
    DoubleAdReward* panel = self.Get();
    if (panel && World::instance) World::instance->PayOfferCoins(panel->amount);
  });
}

void DoubleAdReward::Decline() { gameObject().SetActive(false); }

}  // namespace Pelkin
