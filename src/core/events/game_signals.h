#pragma once
// The game's change announcements. Emitters include this header and nothing of their listeners;
// listeners subscribe when they are built and keep the `Connection` as a member (reset in
// OnDestroy), so a scene change ends their subscriptions with them.
#include "src/core/events/signal.h"

namespace Pelkin {

// Coins finished their flight to a coin bar and were credited.
struct CoinsLanded {
  int amount = 0;   // coins of this flight
  int balance = 0;  // the credited balance after it, as stored under "Coins"
};

namespace Signals {
inline Signal<CoinsLanded> coinsLanded;
}  // namespace Signals

}  // namespace Pelkin
