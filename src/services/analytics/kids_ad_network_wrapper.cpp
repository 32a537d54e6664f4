/*
 * Maps the network's callbacks to the base class's ad state and tracker events. The closing
 * handlers copy completed into ad_completed before TrackEvent, which reads it when counting a
 * "finished" ad.
 */
#include "src/services/analytics/kids_ad_network_wrapper.h"

namespace Pelkin {

void KidsAdNetworkWrapper::SetData(const AppConfigAdNetwork& network) {
  AdService::SetData(network);
  dev_id = network.settings.key1;
  token = network.settings.key2;
}

void KidsAdNetworkWrapper::OnInterstitialOpened() {
  ad_started = true;
  // An interstitial counts as completed once it opens, whereas a rewarded video starts at false
  // and needs OnRewardedDone before it closes.
  completed = true;
  TrackEvent("show", "interstitial");
}

void KidsAdNetworkWrapper::OnInterstitialClosed() {
  state = STATE_ENABLED;
  ad_completed = completed;
  TrackEvent("finished", "interstitial");
}

void KidsAdNetworkWrapper::OnInterstitialReady() { TrackEvent("load", "interstitial"); }

void KidsAdNetworkWrapper::OnRewardedVideoStarted() {
  completed = false;
  ad_started = true;
  TrackEvent("show", "video");
}

void KidsAdNetworkWrapper::OnRewardedClosed() {
  state = STATE_ENABLED;
  ad_completed = completed;
  TrackEvent("finished", "video");
}

void KidsAdNetworkWrapper::OnRewardedReady() { TrackEvent("load", "video"); }

}  // namespace Pelkin
