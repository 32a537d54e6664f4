/*
 * Translates between ShopItem values and their names through one table indexed by the enum's
 * value.
 */
#include "src/shop/shop_item.h"

#include <array>

namespace Pelkin {
namespace {
// kNames[2] is "Cow" because Cow is 2, so a new item needs its name at the matching position and a
// higher kShopItemCount.
constexpr std::array<std::string_view, kShopItemCount> kNames = {
    "Cat",      "Puppy",   "Cow",   "Elephant", "Cheetah", "Horse",  "Bunny", "Panda", "Platypus",
    "Hamster",  "Deer",    "Zebra", "Sheep",    "Unicorn", "Dragon", "Bear",  "Boar",  "Unicat"};
}

std::string_view ShopItemName(ShopItem item) {
  const int i = static_cast<int>(item);
  return i >= 0 && i < kShopItemCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<ShopItem> ShopItemFromName(std::string_view name) {
  for (int i = 0; i < kShopItemCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<ShopItem>(i);
  return std::nullopt;
}

}  // namespace Pelkin
