/*
 * Names the popup kinds from one table, whose order must match the enum values; the template names
 * are built from the same table.
 */
#include "src/ui/popups/popups.h"

namespace Pelkin {

std::string_view PopupsName(Popups popup) {
  static constexpr std::string_view kNames[kPopupsCount] = {
      "MatchingMachine", "AdToSkipMatching", "AdSkipEggHatching", "BonusCoins", "WatchAdGetCoins", "PrivacyPolicy",
      "Shop",            "Games",            "Win",               "Lose",       "WatchAdToContinue"};
  const int i = static_cast<int>(popup);
  // The range check comes before indexing, so a cast value of -1 or 11 gives an empty view.
  return i >= 0 && i < kPopupsCount ? kNames[i] : std::string_view();
}

std::vector<std::string> PopupTemplateNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kPopupsCount; ++i) names.push_back("Popup" + std::string(PopupsName(static_cast<Popups>(i))));
  return names;
}

}  // namespace Pelkin
