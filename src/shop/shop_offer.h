#pragma once
// One authored offer of the shop (assets/shop/catalogue.json): what it costs and how it can be had.
#include <string>
#include <vector>

namespace Pelkin {

struct ShopOffer {
  std::string name;   // the ShopItem name ("Cow")
  std::string kind;   // the AnimalTypes name of the egg it gives ("cow")
  int price = 0;      // coins
  bool canPurchase = false;
  int video = 0;      // rewarded-video placement that also gives it; 0 for none
  bool claim = false; // claimed for free

  template <class V>
  void Visit(V& v) {
    v.Field("name", name);
    v.Field("kind", kind);
    v.Field("price", price);
    v.Field("canPurchase", canPurchase);
    v.Field("video", video);
    v.Field("claim", claim);
  }
};

struct ShopCatalogue {
  std::vector<ShopOffer> offers;

  template <class V>
  void Visit(V& v) {
    v.List("offers", offers);
  }

  // The authored catalogue, read once. Offers are kept only when their name is a ShopItem, their
  // kind an animal kind and their price not negative (each rejection logged); one per ShopItem at
  // most, in ShopItem order.
  static const ShopCatalogue& Get();
  static ShopCatalogue Parse(const std::string& asset);
};

}  // namespace Pelkin
