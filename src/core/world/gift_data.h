#pragma once
// One gift box standing in the room, as stored in "GiftList". The byte fields hold 0..255; `go` is
// the live box and is never stored.
#include "engine/core/object.h"

namespace Pelkin {

struct GiftData {
  float x = 0;
  float z = 0;
  int type = 0;        // a GiftboxType
  int coinAmount = 0;
  int giftIndex = 255;  // shelf item level; 255 for none
  eng::Ref<eng::GameObject> go;

  template <class V>
  void Visit(V& v) {
    v.Field("x", x);
    v.Field("z", z);
    v.Field("type", type);
    v.Field("coinAmount", coinAmount);
    v.Field("giftIndex", giftIndex);
  }
};

}  // namespace Pelkin
