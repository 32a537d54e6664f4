#pragma once
// The children's ad network (id 4). Its SDK, were one linked, would call the On... handlers; they
// keep the wrapper's state and send the tracker events.
#include <string>

#include "src/services/analytics/ad_service.h"

namespace Pelkin {

class KidsAdNetworkWrapper : public AdService {
 public:
  static constexpr int kServiceId = 4;

  bool completed = false;
  std::string dev_id;  // the network's key1
  std::string token;   // the network's key2

  KidsAdNetworkWrapper() { service_id = kServiceId; }
  void SetData(const AppConfigAdNetwork& network) override;
  void Init() override { state = STATE_ENABLED; }

  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialReady();
  void OnRewardedVideoStarted();
  void OnRewardedDone() { completed = true; }
  void OnRewardedClosed();
  void OnRewardedReady();
};

}  // namespace Pelkin
