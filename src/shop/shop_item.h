#pragma once
// The shop's catalogue keys, in the order of World::shopItems.
#include <optional>
#include <string_view>

namespace Pelkin {

enum class ShopItem {
  Cat = 0, Puppy, Cow, Elephant, Cheetah, Horse, Bunny, Panda, Platypus, Hamster, Deer, Zebra, Sheep, Unicorn,
  Dragon, Bear, Boar, Unicat
};
constexpr int kShopItemCount = 18;

// "Cow" for Cow; "" outside the range.
std::string_view ShopItemName(ShopItem item);
std::optional<ShopItem> ShopItemFromName(std::string_view name);

}  // namespace Pelkin
