#include "src/core/world/coins_bar.h"

namespace Pelkin {

void CoinsBar::AddCoins(int /*amount*/, eng::Vec3 /*pos*/) {
  // The flying coin, the credit to "Coins" and the balance text come with coins, gifts and trash.
}

}  // namespace Pelkin
