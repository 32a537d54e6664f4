#pragma once
// The shop's authored catalogue (assets/shop/catalogue.json): the eggs, the toys (in the order toy
// gifts reveal them, each with its place in the room) and the beds, with what each costs.
#include <optional>
#include <string>
#include <vector>

#include "src/toys/toy_type.h"

namespace Pelkin {

// How an egg is had, from its offer's "obtain" words: "coins" (on sale for its price),
// "video:<placement>" (given for a watched rewarded video of that placement), "free" (claimed
// without coins), "machine" (the matching machine makes it: its card shows the two parents and
// opens the machine's scheme). No word: obtained outside the shop (the room's first egg).
struct ObtainWays {
  bool coins = false;
  int video = 0;  // rewarded-video placement; 0 for none
  bool free = false;
  bool machine = false;

  // The ways the words name; nullopt for a word that names none, with `why` saying which.
  static std::optional<ObtainWays> Parse(const std::vector<std::string>& words, std::string& why);
};

struct ShopOffer {
  std::string name;   // the ShopItem name ("Cow")
  std::string kind;   // the AnimalTypes name of the egg it gives ("cow")
  int price = 0;      // coins
  std::vector<std::string> obtain;  // the authored ways, read into `ways`
  // The partner's analytics key reported each time the offer's purchase is asked for; "" for none.
  std::string tapReport;
  ObtainWays ways;    // from `obtain`, filled by ShopCatalogue::Parse

  template <class V>
  void Visit(V& v) {
    v.Field("name", name);
    v.Field("kind", kind);
    v.Field("price", price);
    v.List("obtain", obtain);
    v.Field("tapReport", tapReport);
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
  // kind an animal kind, their price not negative and every obtain word a way (each rejection
  // logged); one per ShopItem at
  // most, in ShopItem order. Toys are kept when they name a toy the shop may sell (not the
  // clothes rack, which comes from its own gift), once each, with a price not negative and a
  // place on the floor; beds when their index is a bed kind, once each.
  static const ShopCatalogue& Get();
  static ShopCatalogue Parse(const std::string& asset);
};

}  // namespace Pelkin
