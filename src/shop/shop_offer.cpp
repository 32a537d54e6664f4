/*
 * Turns the authored catalogue into the list the shop works from. Parse goes through the raw
 * offers one at a time, keeps those that pass its checks, then puts them in ShopItem order. Get
 * runs Parse on first use and hands the same list to later callers.
 */
#include "src/shop/shop_offer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"
#include "src/animals/animal_types.h"
#include "src/shop/shop_item.h"

namespace Pelkin {

ShopCatalogue ShopCatalogue::Parse(const std::string& asset) {
  ShopCatalogue raw = eng::LoadAssetRecord<ShopCatalogue>(asset.c_str(), "Shop catalogue");
  ShopCatalogue out;
  for (const ShopOffer& o : raw.offers) {
    const auto item = ShopItemFromName(o.name);
    const auto kind = AnimalTypeFromName(o.kind);
    // Duplicates are sought among the kept offers, so the first valid one wins: a Cow at -5 is
    // dropped and a later Cow at 100 still gets in.
    const char* why = !item                           ? "its name is no shop item"
                      : !kind || *kind == AnimalTypes::None ? "its kind is no animal"
                      : o.price < 0                    ? "its price is negative"
                      : std::any_of(out.offers.begin(), out.offers.end(),
                                    [&](const ShopOffer& k) { return k.name == o.name; })
                          ? "it is listed twice"
                          : nullptr;
    if (why) {
      eng::Log::Warning("Shop catalogue: offer '" + o.name + "' skipped: " + why);
      continue;
    }
    out.offers.push_back(o);
  }
  std::stable_sort(out.offers.begin(), out.offers.end(), [](const ShopOffer& a, const ShopOffer& b) {
    // Names that failed the lookup are gone by now, so both optionals hold a value.
    return static_cast<int>(*ShopItemFromName(a.name)) < static_cast<int>(*ShopItemFromName(b.name));
  });
  return out;
}

const ShopCatalogue& ShopCatalogue::Get() {
  static const ShopCatalogue catalogue = Parse("shop/catalogue.json");
  return catalogue;
}

}  // namespace Pelkin
