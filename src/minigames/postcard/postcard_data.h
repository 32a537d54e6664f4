#pragma once
// The postcard game's authored data (assets/minigames/postcard.json): the six hats with their
// prices, the stickers in bar order, and the save image's size. The decorated hat is shown at
// (imageWidth / 4) x (imageHeight / 4) reference pixels, which is also the saved hat's size.
#include <string>
#include <vector>

namespace Pelkin {

struct HatRecord {
  int type = 0;  // HatType: Hat1 = 0 ... Hat6 = 5
  std::string sprite;
  int priceCoins = 0;  // 0: free
  template <class V>
  void Visit(V& v) {
    v.Field("type", type);
    v.Field("sprite", sprite);
    v.Field("priceCoins", priceCoins);
  }
};

struct PostcardData {
  std::vector<HatRecord> hats;
  std::vector<std::string> stickers;  // names under art/minigames/stickers
  int imageWidth = 2560, imageHeight = 1920;
  float stickerSize = 150;  // reference pixels, the longer side of a sticker on the hat
  template <class V>
  void Visit(V& v) {
    v.List("hats", hats);
    v.List("stickers", stickers);
    v.Field("imageWidth", imageWidth);
    v.Field("imageHeight", imageHeight);
    v.Field("stickerSize", stickerSize);
  }
  static const PostcardData& Get();
  static std::string StickerSprite(const std::string& name) { return "art/minigames/stickers/" + name + ".svg"; }
};

}  // namespace Pelkin
