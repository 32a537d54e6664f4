/*
 * Loads the shop's catalogue from its asset and keeps the entries the game can use. Parse checks
 * eggs, toys and beds in turn, and a bad entry is logged and dropped without affecting the others.
 * Eggs also have their "obtain" words turned into ObtainWays and are sorted into ShopItem order,
 * while toys and beds keep the order of the asset. Get does this once and hands out the same
 * result from then on.
 */
#include "src/shop/shop_offer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"
#include "src/animals/animal_types.h"
#include "src/core/world/world.h"
#include "src/shop/shop_item.h"

namespace Pelkin {

// Words may come in any order and add up, though a later "video:" word replaces an earlier
// placement. One bad word rejects the whole list, including the ways already read.
std::optional<ObtainWays> ObtainWays::Parse(const std::vector<std::string>& words, std::string& why) {
  static constexpr std::string_view kVideo = "video:";
  ObtainWays ways;
  for (const std::string& w : words) {
    if (w == "coins") ways.coins = true;
    else if (w == "free") ways.free = true;
    else if (w == "machine") ways.machine = true;
    else if (w.starts_with(kVideo)) {
      const std::string_view digits = std::string_view(w).substr(kVideo.size());
      int placement = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), placement);
      // The number must fill the rest of the word and be above zero: "video:12" gives 12, while
      // "video:", "video:12x" and "video:0" are refused.
      if (ec != std::errc() || end != digits.data() + digits.size() || placement <= 0) {
        why = "'" + w + "' names no video placement";
        return std::nullopt;
      }
      ways.video = placement;
    } else {
      why = "'" + w + "' is no way to obtain it";
      return std::nullopt;
    }
  }
  return ways;
}

ShopCatalogue ShopCatalogue::Parse(const std::string& asset) {
  ShopCatalogue raw = eng::LoadAssetRecord<ShopCatalogue>(asset.c_str(), "Shop catalogue");
  ShopCatalogue out;
  for (ShopOffer& o : raw.offers) {
    const auto item = ShopItemFromName(o.name);
    const auto kind = AnimalTypeFromName(o.kind);
    std::string badWay;
    const auto ways = ObtainWays::Parse(o.obtain, badWay);
    // The first failing test names the reason, and the order matters: `kind` is dereferenced only
    // once it is known to hold a value. Duplicates are looked up among the accepted offers, so the
    // first valid entry wins and a rejected one does not block a later one of the same name.
    const std::string why = !item                           ? "its name is no shop item"
                            : !kind || *kind == AnimalTypes::None ? "its kind is no animal"
                            : o.price < 0                    ? "its price is negative"
                            : !ways                          ? badWay
                            : std::any_of(out.offers.begin(), out.offers.end(),
                                          [&](const ShopOffer& k) { return k.name == o.name; })
                                ? "it is listed twice"
                                : "";
    if (!why.empty()) {
      eng::Log::Warning("Shop catalogue: offer '" + o.name + "' skipped: " + why);
      continue;
    }
    // An offer without ways has been skipped above with `badWay` as its reason, so the optional
    // holds a value here.
    o.ways = *ways;
    out.offers.push_back(std::move(o));
  }
  // Both dereferences hold because each kept offer's name has already been found as a ShopItem.
  std::stable_sort(out.offers.begin(), out.offers.end(), [](const ShopOffer& a, const ShopOffer& b) {
    return static_cast<int>(*ShopItemFromName(a.name)) < static_cast<int>(*ShopItemFromName(b.name));
  });
  const eng::Vec2 depth = World::FloorDepthRange();
  for (const ToyOffer& t : raw.toys) {
    const auto type = ToyTypeFromName(t.toy);
    // The finiteness tests are needed as well as the range tests: comparisons with NaN are false,
    // so a NaN place would otherwise pass as on the floor. Both ends of the depth range are
    // allowed.
    const char* why = !type || *type == ToyType::ClothesRack ? "it is no toy the shop sells"
                      : t.price < 0                             ? "its price is negative"
                      : !std::isfinite(t.x) || std::fabs(t.x) > World::kMaxToyX || !std::isfinite(t.z) || t.z < depth.x ||
                              t.z > depth.y
                          ? "its place is off the floor"
                      : std::any_of(out.toys.begin(), out.toys.end(), [&](const ToyOffer& k) { return k.toy == t.toy; })
                          ? "it is listed twice"
                          : nullptr;
    if (why) {
      eng::Log::Warning("Shop catalogue: toy '" + t.toy + "' skipped: " + why);
      continue;
    }
    out.toys.push_back(t);
  }
  for (const BedOffer& b : raw.beds) {
    const char* why = b.bed < 0 || b.bed >= World::kBedKinds ? "it is no bed kind"
                      : b.price < 0                           ? "its price is negative"
                      : std::any_of(out.beds.begin(), out.beds.end(), [&](const BedOffer& k) { return k.bed == b.bed; })
                          ? "it is listed twice"
                          : nullptr;
    if (why) {
      eng::Log::Warning("Shop catalogue: bed " + std::to_string(b.bed) + " skipped: " + why);
      continue;
    }
    out.beds.push_back(b);
  }
  return out;
}

// An unknown name falls back to Plane; toys kept by Parse have a name that resolves.
ToyType ToyOffer::Type() const { return ToyTypeFromName(toy).value_or(ToyType::Plane); }

const ShopCatalogue& ShopCatalogue::Get() {
  // Initialised on the first call, so later changes to the asset are not seen until the game
  // restarts.
  static const ShopCatalogue catalogue = Parse("shop/catalogue.json");
  return catalogue;
}

}  // namespace Pelkin
