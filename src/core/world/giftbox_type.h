#pragma once
// What a gift box holds; stored as a byte in the gift records.
namespace Pelkin {

enum class GiftboxType {
  Coins = 0,            // opens the bonus-coins popup
  ItemLevel = 1,        // a shelf item (toy) of the record's level
  MatchingMachine = 2,  // the matching machine
  ClothesRack = 3,      // the clothes rack
};

inline constexpr int kGiftboxTypeCount = 4;

}  // namespace Pelkin
