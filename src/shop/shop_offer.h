#pragma once
// The shop's authored catalogue (assets/shop/catalogue.json): the eggs, the toys (in the order toy
// gifts reveal them, each with its place in the room) and the beds, with what each costs.
#include <optional>
#include <string>
#include <vector>

#include "src/toys/toy_type.h"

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

// A toy of the shop and of the toy gifts.
struct ToyOffer {
  std::string toy;      // the ToyType name ("Trampoline")
  int price = 0;        // coins
  std::string picture;  // the card's art
  float x = 0, z = 1;   // its place in the room: where its gift box stands and it stands once revealed

  template <class V>
  void Visit(V& v) {
    v.Field("toy", toy);
    v.Field("price", price);
    v.Field("picture", picture);
    v.Field("x", x);
    v.Field("z", z);
  }
  ToyType Type() const;
};

struct BedOffer {
  int bed = 0;    // bed index (assets/care/beds.json)
  int price = 0;  // coins

  template <class V>
  void Visit(V& v) {
    v.Field("bed", bed);
    v.Field("price", price);
  }
};

struct ShopCatalogue {
  std::vector<ShopOffer> offers;  // the eggs
  std::vector<ToyOffer> toys;     // in reveal order
  std::vector<BedOffer> beds;

  template <class V>
  void Visit(V& v) {
    v.List("offers", offers);
    v.List("toys", toys);
    v.List("beds", beds);
  }

  // The authored catalogue, read once. Offers are kept only when their name is a ShopItem, their
  // kind an animal kind and their price not negative (each rejection logged); one per ShopItem at
  // most, in ShopItem order. Toys are kept when they name a toy the shop may sell (not the
  // clothes rack, which comes from its own gift), once each, with a price not negative and a
  // place on the floor; beds when their index is a bed kind, once each.
  static const ShopCatalogue& Get();
  static ShopCatalogue Parse(const std::string& asset);
};

}  // namespace Pelkin
