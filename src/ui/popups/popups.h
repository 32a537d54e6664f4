#pragma once
// The kinds of popup one PopupController drives; the room's popup templates are indexed by it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pelkin {

enum class Popups : int32_t {
  MatchingMachine = 0,
  AdToSkipMatching = 1,
  AdSkipEggHatching = 2,
  BonusCoins = 3,
  WatchAdGetCoins = 4,
  PrivacyPolicy = 5,
  Shop = 6,
  Games = 7,
  Win = 8,
  Lose = 9,
  WatchAdToContinue = 10,
};

inline constexpr int kPopupsCount = 11;

// The kind's name as written above ("BonusCoins"); "" outside the range.
std::string_view PopupsName(Popups popup);
// The template of each kind, by value: "Popup" + kind name ("PopupBonusCoins").
std::vector<std::string> PopupTemplateNames();

}  // namespace Pelkin
