#pragma once
// Puts the whole partner layer back to its start-of-process state: records, listeners, settings,
// and the overlay with every screen, pending interstitial, video and dialog (a relaunch in the same
// process, tests).
namespace Pelkin {

void ResetPartnerLayer();

}  // namespace Pelkin
